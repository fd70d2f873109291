#pragma once

#include <optional>

#include "engine/image/Image.h"
#include "tools/sheetpainter/SheetLayout.h"

namespace sheetpainter {

// Placeholder art for a laid-out sheet: per frame a box of its exact size in
// a colour of its own, a one-pixel frame and its name, on a clear picture;
// a clear frame is left clear.
std::optional<engine::Image> paintSheet(const SheetLayout& layout);

// The fill colour of a frame, from its name (the same name, the same colour).
engine::Color4B frameColor(const std::string& name);
constexpr engine::Color4B kBorderColor(255, 255, 255, 255);

}  // namespace sheetpainter
