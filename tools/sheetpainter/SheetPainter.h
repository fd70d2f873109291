#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/image/Image.h"
#include "tools/sheetpainter/SheetLayout.h"

namespace sheetpainter {

// How the build draws one frame's placeholder: a labelled box in a colour of
// its own by default; a description may give the colour, and a diamond (the
// shape of a tile) drawn without border or label.
struct Placeholder {
    std::optional<engine::Color4B> color;
    bool diamond = false;
};

// The picture of a laid-out sheet: the frames that have drawn art (by name,
// each of its frame's exact size) get it; the others a placeholder: a box of
// the frame's size in a colour of its own, a one-pixel frame and its name,
// on a clear picture. A clear frame without art is left clear; frames named
// in `looks` are drawn as they say.
std::optional<engine::Image> paintSheet(const SheetLayout& layout,
                                        const std::map<std::string, Placeholder>& looks = {},
                                        const std::map<std::string, engine::Image>& art = {});

// The fill colour of a frame, from its name (the same name, the same colour).
engine::Color4B frameColor(const std::string& name);
constexpr engine::Color4B kBorderColor(255, 255, 255, 255);

}  // namespace sheetpainter
