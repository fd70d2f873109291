/*
 * Turns a rendered character into the pixel block stored in the atlas. buildGlyphBlock clamps the
 * size, creates the block and runs copyGlyph, stroke and shadow in that order, because each pass
 * reads the pixels the one before left. An alpha of 0 marks a pixel as free: outline and shadow
 * fill only free pixels, so they never cover the glyph.
 */
#include "lumen/atlas/GlyphBlock.h"

#include <algorithm>

#include "lumen/atlas/AtlasRows.h"

namespace lumen {

namespace {

const engine::Color4B kOpaqueBlack(0, 0, 0, 255);

bool isOpaqueBlack(engine::Color4B p) {
    return p == kOpaqueBlack;
}

void copyGlyph(const engine::Image& glyph, int w, int h, engine::Image& block) {
    const int rows = std::min(h, glyph.height());
    const int columns = std::min(w, glyph.width());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The shift by one keeps row 0 and column 0 free for the outline.
            const engine::Color4B p = glyph.pixel(c, r);
            // Covered pixels turn light and opaque, brighter with more coverage.
            block.setPixel(c + 1, r + 1, p.a > 0 ? engine::Color4B(p.a, p.a, p.a, 255) : engine::Color4B(p.r, p.g, p.b, 0));
        }
    }
}

void stroke(int w, int h, engine::Image& block) {
    for (int r = 1; r <= h; ++r) {
        for (int c = 1; c <= w; ++c) {
            const engine::Color4B p = block.pixel(c, r);
            // A covered pixel has at least 1 in each colour channel, so opaque black here is
            // outline set earlier in this pass. Skipping it keeps the outline one pixel wide.
            if (p.a == 0 || (p.r == 0 && p.g == 0 && p.b == 0)) {
                continue;
            }
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (block.pixel(c + dc, r + dr).a == 0) {
                        block.setPixel(c + dc, r + dr, kOpaqueBlack);
                    }
                }
            }
        }
    }
}

// From the bottom right, so that new shadow pixels cast no shadow themselves.
void shadow(int w, int h, engine::Image& block) {
    for (int r = h + 1; r >= 0; --r) {
        for (int c = w + 1; c >= 0; --c) {
            if (!isOpaqueBlack(block.pixel(c, r))) {
                continue;
            }
            for (int d = 1; d <= 2; ++d) {
                // c + d reaches at most w + 3, inside the block's w + 6 columns; the same goes for
                // the rows.
                if (block.pixel(c + d, r + d).a == 0) {
                    block.setPixel(c + d, r + d, kOpaqueBlack);
                }
            }
        }
    }
}

}  // namespace

engine::Image trimToHeight(const engine::Image& glyph, int maxHeight) {
    if (glyph.height() <= maxHeight || maxHeight <= 0) {
        return glyph;
    }
    std::optional<engine::Image> trimmed = engine::Image::create(glyph.width(), maxHeight);
    if (!trimmed) {
        return glyph;
    }
    // A picture 40 high cut to 34 is pasted at y = -6, so its top six rows fall outside.
    trimmed->paste(glyph, 0, maxHeight - glyph.height());
    return std::move(*trimmed);
}

engine::Image buildGlyphBlock(const engine::Image& glyph, int w, int h) {
    w = std::clamp(w, 0, AtlasRows::kMaxGlyphWidth);
    h = std::clamp(h, 0, AtlasRows::kMaxGlyphHeight);
    std::optional<engine::Image> block =
        engine::Image::create(w + AtlasRows::kBlockPadding, h + AtlasRows::kBlockPadding);
    if (!block) {
        return engine::Image();
    }
    copyGlyph(glyph, w, h, *block);
    stroke(w, h, *block);
    shadow(w, h, *block);
    return std::move(*block);
}

}  // namespace lumen
