#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace lumen {

// The layout of an image-font text, apart from the sprites. The text is first
// cut into items: a line break (the two bytes backslash and "n"), a byte
// without a glyph (it advances by the space width), or a glyph of a known
// picture width. All lengths are label units in which a glyph is drawn for
// size 30; the label itself is then scaled by size / 30.
struct MapFontItem {
    enum class Kind { LineBreak, Space, Glyph };
    Kind kind = Kind::Space;
    float imageWidth = 0;
    int xAdjust = 0;  // taken off the picture width to give the advance
    int yOffset = 0;  // the glyph sits this much below the line
};

struct MapFontLayoutResult {
    // One position (lower left corner) per glyph item, in item order.
    std::vector<engine::Vec2> positions;
    int width = 0;  // the largest pen position reached
    int height = 0;
    int lineCount = 1;
    float scale = 1;  // size / 30
};

// alignment: 0 left, 1 centre, 2 right. Wrapping tests the pen before a glyph
// is placed, so a line may run past maxWidth by one glyph; spaces never wrap.
MapFontLayoutResult layoutMapFont(const std::vector<MapFontItem>& items, int size, int maxWidth, int alignment,
                                  int spaceWidth);

}  // namespace lumen
