#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/Color.h"
#include "engine/render/BlendMode.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/PlainSpan.h"
#include "engine/render/QuadCoverage.h"
#include "engine/render/QuadRaster.h"

namespace engine {
class AlphaBlocks;
}

// How the software canvas lays a row of texels on a row of pixels: one
// pixel; the columns of a list, one a pixel; or the walked columns of a
// sheared row.
namespace engine::raster {

// A row of a picture and the columns the pixels of a span take from it.
struct TexelRow {
    const std::uint8_t* texels;  // the row's first texel
    int row;                     // its place in the picture
};

// Alpha blending under a white tint, the case of most quads. The rows it
// is given are judged by the texture's alpha blocks, when there are some:
// rows showing nothing are skipped, opaque ones copied.
struct PlainWriter {
    bool premultiplied;
    const AlphaBlocks* blocks;

    void operator()(std::uint8_t* out, const std::uint8_t* texel) const {
        blendPlainPixel(out, texel, premultiplied);
    }

    void listed(std::uint8_t* out, int count, TexelRow from, const int* columns, RowCoverage& coverage) const {
        const int first = columns[0], last = columns[count - 1];
        const QuadCoverage shows = blocks ? coverage.of(*blocks, from.row, std::min(first, last),
                                                        std::max(first, last), premultiplied)
                                          : QuadCoverage::Mixed;
        if (shows == QuadCoverage::Clear) {
            return;
        }
        // Columns that only ever grow by one read the texels side by side.
        const bool sideBySide = last - first == count - 1;
        const std::uint8_t* const texels = from.texels;
        fetchAhead(texels + static_cast<std::size_t>(std::min(first, last)) * 4,
                   static_cast<std::size_t>(std::abs(last - first) + 1) * 4);
        fetchAhead(out, static_cast<std::size_t>(count) * 4);
        if (shows == QuadCoverage::Opaque) {
            if (sideBySide) {
                std::memcpy(out, texels + static_cast<std::size_t>(first) * 4, static_cast<std::size_t>(count) * 4);
                return;
            }
            for (int k = 0; k < count; ++k) {
                std::memcpy(out + static_cast<std::size_t>(k) * 4, texels + static_cast<std::size_t>(columns[k]) * 4, 4);
            }
            return;
        }
        if (sideBySide) {
            blendPlainSpan(out, texels + static_cast<std::size_t>(first) * 4, count, premultiplied);
            return;
        }
        gathered(out, count, [&](int k) { return texels + static_cast<std::size_t>(columns[k]) * 4; });
    }

    void walked(std::uint8_t* out, int count, const std::uint8_t* texels, ColumnWalk walk) const {
        gathered(out, count, [&](int) {
            const std::uint8_t* const texel = texels + static_cast<std::size_t>(walk.column()) * 4;
            walk.next();
            return texel;
        });
    }

private:
    // Asks for the memory of a row at once, rather than line after line as
    // the loops reach it: the texels of a large picture are seldom in the cache.
    static void fetchAhead(const std::uint8_t* from, std::size_t bytes) {
        constexpr std::size_t kLine = 64;
        for (std::size_t at = 0; at < bytes + kLine - 1; at += kLine) {
            __builtin_prefetch(from + std::min(at, bytes - 1));
        }
    }

    // The texels gathered side by side a piece at a time, then blended as a span.
    template <class TexelOf>
    void gathered(std::uint8_t* out, int count, TexelOf&& texelOf) const {
        constexpr int kPiece = 256;
        std::uint8_t piece[kPiece * 4];
        for (int done = 0; done < count; done += kPiece) {
            const int n = std::min(count - done, kPiece);
            for (int k = 0; k < n; ++k) {
                std::memcpy(piece + k * 4, texelOf(done + k), 4);
            }
            blendPlainSpan(out + static_cast<std::size_t>(done) * 4, piece, n, premultiplied);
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

    void listed(std::uint8_t* out, int count, TexelRow from, const int* columns, RowCoverage&) const {
        for (int k = 0; k < count; ++k) {
            (*this)(out + static_cast<std::size_t>(k) * 4, from.texels + static_cast<std::size_t>(columns[k]) * 4);
        }
    }

    void walked(std::uint8_t* out, int count, const std::uint8_t* texels, ColumnWalk walk) const {
        for (std::uint8_t* const end = out + static_cast<std::size_t>(count) * 4; out != end; out += 4) {
            (*this)(out, texels + static_cast<std::size_t>(walk.column()) * 4);
            walk.next();
        }
    }
};

}  // namespace engine::raster
