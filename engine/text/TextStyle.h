#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Center, Bottom };

// How a text becomes a picture.
struct TextStyle {
    int fontSize = 30;  // pixels
    // The picture's size; 0 on a side fits that side to the text. A width
    // wraps lines that would run past it.
    Size box;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    Color3B color = Color3B::white();
};

}  // namespace engine
