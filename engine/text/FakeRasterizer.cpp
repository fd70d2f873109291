/*
 * Computes font metrics and solid box glyphs from the pixel size alone, so that results can be
 * worked out by hand.
 */
#include "engine/text/FakeRasterizer.h"

namespace engine {

std::optional<FontMetrics> FakeRasterizer::metrics(int pixelSize) {
    if (pixelSize <= 0) {
        return std::nullopt;
    }
    // Integer division rounds down and the descender takes the rest, so the two add up to the line
    // height: size 12 gives 9 and 3.
    const int ascender = pixelSize * 4 / 5;
    return FontMetrics{ascender, pixelSize - ascender, pixelSize};
}

std::optional<GlyphBitmap> FakeRasterizer::glyph(char32_t code, int pixelSize) {
    if (pixelSize <= 0 || (code >= 0xE000 && code <= 0xF8FF)) {
        return std::nullopt;
    }
    GlyphBitmap glyph;
    glyph.advance = advanceOf(code, pixelSize);
    // A space keeps its advance but has no box: 6 pixels at size 12, where an A has 6 x 12 covered
    // ones.
    if (code == U' ') {
        return glyph;
    }
    glyph.width = glyph.advance;
    glyph.height = pixelSize;
    glyph.top = pixelSize * 4 / 5;
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 255);
    return glyph;
}

}  // namespace engine
