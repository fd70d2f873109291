/*
 * Renders a text through the engine's text renderer and takes over the resulting picture as its
 * own content. The single alignment value is split into a horizontal and a vertical part, as the
 * renderer's style wants them.
 */
#include "ui/LabelFXImage.h"

#include <optional>

#include "engine/text/TextRenderer.h"

namespace {

engine::TextAlign horizontal(LabelFXImage::Alignment alignment) {
    using A = LabelFXImage::Alignment;
    switch (alignment) {
        case A::Top: case A::Center: case A::Bottom: return engine::TextAlign::Center;
        case A::TopRight: case A::Right: case A::BottomRight: return engine::TextAlign::Right;
        // The three left-hand values end here; in vertical the three top values do the same.
        default: return engine::TextAlign::Left;
    }
}

engine::TextVerticalAlign vertical(LabelFXImage::Alignment alignment) {
    using A = LabelFXImage::Alignment;
    switch (alignment) {
        case A::Left: case A::Center: case A::Right: return engine::TextVerticalAlign::Center;
        case A::BottomLeft: case A::Bottom: case A::BottomRight: return engine::TextVerticalAlign::Bottom;
        default: return engine::TextVerticalAlign::Top;
    }
}

}  // namespace

// The unnamed parameters, which are the shadow, both colours and the font name, have no effect on
// the picture.
bool LabelFXImage::initWithString(const std::string& text, engine::Size, float, engine::Color4B, engine::Color4B,
                                  int width, int height, Alignment alignment, const std::string&, int fontSize) {
    engine::TextStyle style;
    style.fontSize = fontSize;
    // Negative sides are raised to 0, which means fit to the text.
    style.box = engine::Size(static_cast<float>(width > 0 ? width : 0), static_cast<float>(height > 0 ? height : 0));
    style.align = horizontal(alignment);
    style.verticalAlign = vertical(alignment);
    std::optional<engine::Image> picture = engine::TextRenderer::instance().render(text, style);
    if (!picture) {
        return false;
    }
    // Only the base image part is replaced, and only after a successful render, so a failure
    // leaves the former picture in place.
    static_cast<engine::Image&>(*this) = std::move(*picture);
    return true;
}
