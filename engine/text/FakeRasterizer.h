#pragma once

#include "engine/text/GlyphRasterizer.h"

namespace engine {

// Glyphs of known sizes, for tests: at pixel size s every line is s high with
// the baseline s * 4 / 5 from its top; a code point below 128 is s / 2 wide,
// any other s wide; every glyph but the space is a fully covered box of its
// width and the line height. Code points of the private use area
// (U+E000 to U+F8FF) have no glyph.
class FakeRasterizer : public GlyphRasterizer {
public:
    std::optional<FontMetrics> metrics(int pixelSize) override;
    std::optional<GlyphBitmap> glyph(char32_t code, int pixelSize) override;

    static int advanceOf(char32_t code, int pixelSize) { return code < 128 ? pixelSize / 2 : pixelSize; }
};

}  // namespace engine
