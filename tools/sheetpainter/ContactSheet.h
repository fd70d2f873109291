#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "tools/sheetpainter/SheetLayout.h"

namespace sheetpainter {

constexpr int kContactWidth = 1600;   // the review picture's width
constexpr int kContactMostSide = 400; // larger frames are shown scaled down

// A review picture of a laid-out sheet: every frame cut from the sheet's
// picture on a checkerboard (so clear parts show; a trimmed frame whole),
// its name under it, in rows. nullopt when the picture cannot be made.
std::optional<engine::Image> drawContactSheet(const SheetLayout& layout, const engine::Image& sheet,
                                              const std::string& title);

}  // namespace sheetpainter
