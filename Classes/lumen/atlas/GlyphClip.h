#pragma once

#include "engine/base/Geometry.h"

namespace lumen {

// What a clip rectangle leaves of one glyph.
struct GlyphClip {
    bool visible = true;
    engine::Vec2 position;     // the glyph's lower left corner, label units
    engine::Rect textureRect;  // texture pixels, y downward
};

// Cuts a glyph (lower left corner at `position`, showing `textureRect` at one
// label unit per texel) to the show rectangle: hidden when they do not
// overlap, unchanged when it lies inside, otherwise moved and cut so that
// only its part inside is drawn, each texel staying where it was.
GlyphClip clipGlyph(engine::Vec2 position, const engine::Rect& textureRect, const engine::Rect& show);

}  // namespace lumen
