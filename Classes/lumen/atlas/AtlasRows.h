#pragma once

#include <optional>

namespace lumen {

struct AtlasPlace {
    int x = 0;
    int y = 0;
    bool operator==(const AtlasPlace& o) const { return x == o.x && y == o.y; }
};

// Where new glyph cells go in the atlas: left to right in rows 40 pixels
// apart, each block (the glyph w + 6 wide, with outline and shadow) followed
// by 4 pixels of free space. Pure arithmetic, no pixels.
class AtlasRows {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr int kRowPitch = 40;
    // A row is started only while this much height is left below it.
    static constexpr int kRowRoom = 36;
    // A glyph image of w x h becomes a block of (w + 6) x (h + 6).
    static constexpr int kBlockPadding = 6;
    static constexpr int kBlockGap = 4;
    // The tallest and widest glyph image a block can hold without running
    // into the next row or past the atlas edge.
    static constexpr int kMaxGlyphHeight = kRowPitch - kBlockPadding;
    static constexpr int kMaxGlyphWidth = kAtlasSize - kBlockPadding;

    // Whether a glyph image of that size can ever have a cell.
    static bool fits(int w, int h) { return w >= 0 && h >= 0 && w <= kMaxGlyphWidth && h <= kMaxGlyphHeight; }

    // The place of a new block for a glyph w wide (0 <= w <= kMaxGlyphWidth),
    // moving on past it; nullopt once the rows are used up (a cell must be
    // reused then).
    std::optional<AtlasPlace> place(int w);

    int nextX() const { return m_nextX; }
    int nextY() const { return m_nextY; }
    bool isFull() const { return m_nextY + kRowRoom > kAtlasSize; }

private:
    int m_nextX = 0;
    int m_nextY = 0;
};

}  // namespace lumen
