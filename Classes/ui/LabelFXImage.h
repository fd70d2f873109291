#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/image/Image.h"

// The picture an effect label's text is rendered into: the plain text in the
// system font. The shadow and colour values are handed down and not applied.
class LabelFXImage : public engine::Image {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    // A width or height of 0 fits that side to the text; false when nothing
    // could be rendered.
    bool initWithString(const std::string& text, engine::Size shadowOffset, float shadowBlur,
                        engine::Color4B shadowColor, engine::Color4B fillColor, int width, int height,
                        Alignment alignment, const std::string& fontName, int fontSize);
};
