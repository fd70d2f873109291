#pragma once

#include <cstdint>

namespace engine::raster {

// Texels side by side laid on as many framebuffer pixels by alpha blending
// under a white tint, the case of most quads: the bytes blendPixel gives,
// four pixels at a time where the processor allows. Runs of four opaque
// texels are copied and runs of four clear ones skipped.
void blendPlainSpan(std::uint8_t* out, const std::uint8_t* texels, int count, bool premultiplied);

// One pixel of such a span.
void blendPlainPixel(std::uint8_t* out, const std::uint8_t* texel, bool premultiplied);

}  // namespace engine::raster
