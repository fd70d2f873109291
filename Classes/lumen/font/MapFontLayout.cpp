/*
 * Walks a pen over the items, records a corner for each glyph, then shifts all positions together
 * for alignment, block height and the scale the label applies later. It works on numbers alone.
 * The shifts follow the loop because they need the final width and height.
 */
#include "lumen/font/MapFontLayout.h"

#include <algorithm>

namespace lumen {

namespace {

constexpr int kDrawnSize = 30;

// y starts at 0 and goes negative while height grows by the same step, so the two stay in line as
// long as both change in newLine.
struct Pen {
    int x = 0;
    int y = 0;
    int widest = 0;
    int lineCount = 1;
    int height = 0;

    void newLine(const int size) {
        x = 0;
        y -= size + 7;
        height += size + 7;
        ++lineCount;
    }
};

void shiftAll(std::vector<engine::Vec2>& positions, const float dx, const float dy) {
    for (engine::Vec2& position : positions) {
        position.x += dx;
        position.y += dy;
    }
}

}  // namespace

MapFontLayoutResult layoutMapFont(const std::vector<MapFontItem>& items, const int size, const int maxWidth,
                                  const int alignment, const int spaceWidth) {
    MapFontLayoutResult result;
    Pen pen;
    pen.height = size;
    for (const MapFontItem& item : items) {
        if (item.kind == MapFontItem::Kind::LineBreak) {
            pen.newLine(size);
            continue;
        }
        if (item.kind == MapFontItem::Kind::Space) {
            pen.x += spaceWidth;
        } else {
            // With maxWidth 100 and advances of 40, glyphs land at 0, 40 and 80; the pen is then
            // at 120, so the fourth wraps and the width is 120.
            if (pen.x >= maxWidth) {
                pen.newLine(size);
            }
            result.positions.emplace_back(static_cast<float>(pen.x), static_cast<float>(pen.y - item.yOffset));
            // The sum is cut to a whole number after each glyph: pen 10, picture 20.7 and adjust 2
            // give 28.
            pen.x = static_cast<int>(static_cast<float>(pen.x) + (item.imageWidth - static_cast<float>(item.xAdjust)));
        }
        pen.widest = std::max(pen.widest, pen.x);
    }
    result.width = pen.widest;
    result.height = pen.height;
    result.lineCount = pen.lineCount;

    // The whole block moves by one amount taken from its widest line, so shorter lines keep the
    // same left edge.
    if (alignment == 1) {
        shiftAll(result.positions, static_cast<float>((maxWidth - result.width) / 2), 0);
    } else if (alignment == 2) {
        shiftAll(result.positions, static_cast<float>(maxWidth - result.width), 0);
    }
    const double scale = size / 30.0;
    result.scale = static_cast<float>(scale);
    // Size 20 with two lines has height 47, so everything moves up by 60 - 47 = 13; one line at
    // size 30 moves by 0.
    shiftAll(result.positions, 0, static_cast<float>(result.lineCount * kDrawnSize - result.height));
    // With the scale, these put the right edge (or the middle) of the text at
    // the maximum width (or half of it) in the parent's units. A size of 0 or
    // less has no such place; it is left where it is.
    if (scale > 0) {
        // Maximum width 300 at size 20 adds 300 * (1/3) / (2/3) = 150: the right edge goes from
        // 300 to 450, which the scale brings back to 300.
        if (alignment == 2) {
            shiftAll(result.positions, static_cast<float>(maxWidth * (1 - scale) / scale), 0);
        } else if (alignment == 1) {
            shiftAll(result.positions, static_cast<float>(maxWidth * (1 - scale) / 2 / scale), 0);
        }
    }
    return result;
}

}  // namespace lumen
