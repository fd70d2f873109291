#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/base/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PlainSpan.h"
#include "engine/render/QuadRaster.h"

// How the software canvas lays a row of texels on a row of pixels: one
// pixel, texels side by side, or the walked columns of a row of texels.
namespace engine::raster {

// Alpha blending under a white tint, the case of most quads.
struct PlainWriter {
    bool premultiplied;

    void operator()(std::uint8_t* out, const std::uint8_t* texel) const {
        blendPlainPixel(out, texel, premultiplied);
    }
    // `count` pixels from texels side by side.
    void span(std::uint8_t* out, const std::uint8_t* texels, int count) const {
        blendPlainSpan(out, texels, count, premultiplied);
    }
    // `count` pixels from the walked columns of a row of texels: gathered
    // side by side a piece at a time, then blended as a span.
    void walked(std::uint8_t* out, int count, const std::uint8_t* texels, ColumnWalk& walk) const {
        constexpr int kPiece = 256;
        std::uint8_t gathered[kPiece * 4];
        while (count > 0) {
            const int n = std::min(count, kPiece);
            for (int k = 0; k < n; ++k) {
                std::memcpy(gathered + k * 4, texels + static_cast<std::size_t>(walk.column()) * 4, 4);
                walk.next();
            }
            span(out, gathered, n);
            out += static_cast<std::size_t>(n) * 4;
            count -= n;
        }
    }
};

// Any tint and blend, pixel by pixel.
struct TintedWriter {
    Color4B tint;
    BlendMode blend;
    bool premultiplied;

    void operator()(std::uint8_t* out, const std::uint8_t* t) const {
        blendPixel(out, Color4B(t[0], t[1], t[2], t[3]), tint, premultiplied, blend);
    }
    void span(std::uint8_t* out, const std::uint8_t* texels, int count) const {
        for (int k = 0; k < count; ++k) {
            (*this)(out + static_cast<std::size_t>(k) * 4, texels + static_cast<std::size_t>(k) * 4);
        }
    }
    void walked(std::uint8_t* out, int count, const std::uint8_t* texels, ColumnWalk& walk) const {
        for (std::uint8_t* const end = out + static_cast<std::size_t>(count) * 4; out != end; out += 4) {
            (*this)(out, texels + static_cast<std::size_t>(walk.column()) * 4);
            walk.next();
        }
    }
};

// A row that reads one row of texels, its columns walked: where the columns
// follow one another the texels are read side by side.
template <class Writer>
void drawWalkedRow(const Writer& write, std::uint8_t* out, int count, const std::uint8_t* texels,
                   ColumnWalk walk) {
    if (!walk.oneToOne()) {
        write.walked(out, count, texels, walk);
        return;
    }
    // The clamped columns at either end repeat the source's first or last.
    const ColumnWalk::Run run = walk.unclamped(count);
    const auto one = [&](int k) {
        write(out + static_cast<std::size_t>(k) * 4, texels + static_cast<std::size_t>(walk.columnAfter(k)) * 4);
    };
    for (int k = 0; k < run.first; ++k) {
        one(k);
    }
    write.span(out + static_cast<std::size_t>(run.first) * 4,
               texels + static_cast<std::size_t>(walk.columnAfter(run.first)) * 4, run.end - run.first);
    for (int k = run.end; k < count; ++k) {
        one(k);
    }
}

}  // namespace engine::raster
