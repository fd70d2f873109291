#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/GlyphRasterizer.h"
#include "engine/text/TextStyle.h"

namespace engine {

// A text broken into lines of glyphs: line feeds break, and a box width wraps
// before a glyph that would cross it (at the last space of a Latin word,
// anywhere between other characters). Glyphs the font lacks and malformed
// UTF-8 are left out and logged.
struct TextLayout {
    struct Glyph {
        char32_t code = 0;
        std::int64_t x = 0;      // pen position within the line
        std::size_t bitmap = 0;  // index into `bitmaps`
    };
    struct Line {
        std::vector<Glyph> glyphs;
        std::int64_t width = 0;
    };

    FontMetrics metrics;
    std::vector<Line> lines;
    // One per distinct code point.
    std::vector<GlyphBitmap> bitmaps;

    std::int64_t widest() const;
    std::int64_t height() const { return static_cast<std::int64_t>(lines.size()) * metrics.lineHeight; }

    // Font sizes outside 1 to this are refused.
    static constexpr int kMaxFontSize = 512;

    // false when the rasteriser has no font at the style's size.
    static bool build(const std::string& text, const TextStyle& style, GlyphRasterizer& rasterizer, TextLayout& out);
};

}  // namespace engine
