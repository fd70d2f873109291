#pragma once

#include "engine/image/Image.h"

namespace lumen {

// A rendered character keeps its bottom `maxHeight` rows when it is taller:
// the system font's line box is taller than an atlas row allows, and the rows
// it loses are the spare room above the tallest glyphs.
engine::Image trimToHeight(const engine::Image& glyph, int maxHeight);

// The atlas block of a character rendered as a w x h picture: (w + 6) x
// (h + 6) pixels, the character at (1, 1) turned light and opaque where the
// font covers it, a one-pixel black outline around it and a black shadow two
// pixels down and right. Only the part of the picture inside both w x h and
// its own size is read, so a picture of another size is safe.
engine::Image buildGlyphBlock(const engine::Image& glyph, int w, int h);

}  // namespace lumen
