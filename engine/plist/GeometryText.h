#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

// Points, sizes and rectangles written as text in property lists:
// "{x,y}", "{w,h}" and "{{x,y},{w,h}}". Spaces are allowed around numbers;
// anything else, and numbers that are not finite, give nullopt.
std::optional<Vec2> parsePointText(const std::string& text);
std::optional<Size> parseSizeText(const std::string& text);
std::optional<Rect> parseRectText(const std::string& text);

}  // namespace engine
