#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// The vertical measures of a font at a pixel size.
struct FontMetrics {
    int ascender = 0;    // baseline to the top of the line
    int descender = 0;   // baseline to the bottom of the line, positive
    int lineHeight = 0;  // baseline to baseline
};

// One glyph's coverage, rows from the top.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;     // pen position to the bitmap's left edge
    int top = 0;      // baseline up to the bitmap's top row
    int advance = 0;  // pen movement after the glyph
    std::vector<std::uint8_t> coverage;
};

// Turns code points into glyph pictures: the system font through FreeType,
// or a fake with glyphs of known sizes for tests.
class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    // nullopt when no font is available at that size.
    virtual std::optional<FontMetrics> metrics(int pixelSize) = 0;
    // nullopt when the font has no glyph for the code point.
    virtual std::optional<GlyphBitmap> glyph(char32_t code, int pixelSize) = 0;
};

}  // namespace engine
