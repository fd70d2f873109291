#pragma once

#include <map>
#include <string>

namespace lumen {

// One glyph of an image font: the image drawn for it (a name for the image
// manager), what is taken off the image's width to give the advance, and how
// much lower than the line it is drawn.
struct FontState {
    std::string imageName;
    int xAdjust = 0;
    int yOffset = 0;
};

// Character code (the fonts use the byte value) to glyph.
using GlyphMap = std::map<int, FontState>;

}  // namespace lumen
