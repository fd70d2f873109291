#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/render/BlendMode.h"

namespace engine::raster {

inline int multiply(int a, int b) {
    return (a * b + 127) / 255;
}

// A texel under a tint laid on a framebuffer pixel (red, green, blue, alpha
// bytes), in integers.
inline void blendPixel(std::uint8_t* out, Color4B texel, Color4B tint, bool premultiplied, BlendMode blend) {
    // The two common cases of alpha blending under a plain white tint, with
    // the same result as the arithmetic below: an opaque texel replaces the
    // pixel, and an empty one leaves it as it is.
    if (blend == BlendMode::Alpha && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        if (texel.a == 255) {
            out[0] = texel.r;
            out[1] = texel.g;
            out[2] = texel.b;
            out[3] = 255;
            return;
        }
        if (texel.a == 0 && (!premultiplied || (texel.r == 0 && texel.g == 0 && texel.b == 0))) {
            return;
        }
    }
    const int alpha = multiply(texel.a, tint.a);
    const int scale = premultiplied ? tint.a : alpha;
    const int colour[3] = {multiply(texel.r, tint.r), multiply(texel.g, tint.g), multiply(texel.b, tint.b)};
    switch (blend) {
        case BlendMode::Opaque:
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<std::uint8_t>(colour[i]);
            }
            out[3] = static_cast<std::uint8_t>(alpha);
            return;
        case BlendMode::Additive:
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<std::uint8_t>(std::min<int>(255, out[i] + multiply(colour[i], scale)));
            }
            out[3] = static_cast<std::uint8_t>(std::min<int>(255, out[3] + alpha));
            return;
        case BlendMode::Alpha:
            for (int i = 0; i < 3; ++i) {
                out[i] = static_cast<std::uint8_t>(std::min<int>(255, multiply(colour[i], scale) + multiply(out[i], 255 - alpha)));
            }
            out[3] = static_cast<std::uint8_t>(std::min<int>(255, alpha + multiply(out[3], 255 - alpha)));
            return;
    }
}

}  // namespace engine::raster
