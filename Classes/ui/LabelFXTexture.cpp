/*
 * Turns a text into an engine texture in two steps: LabelFXImage renders the picture, then the
 * engine makes a texture from it. The two alignment numbers are first merged into the one value
 * the image takes.
 */
#include "ui/LabelFXTexture.h"

#include "engine/base/Log.h"
#include "ui/LabelFXImage.h"

namespace {

using Alignment = LabelFXImage::Alignment;

Alignment imageAlignment(int horizontal, int vertical) {
    const int column = horizontal == 0 ? 0 : (horizontal == 1 ? 1 : 2);
    static const Alignment table[3][3] = {
        {Alignment::TopLeft, Alignment::Top, Alignment::TopRight},
        {Alignment::Left, Alignment::Center, Alignment::Right},
        {Alignment::BottomLeft, Alignment::Bottom, Alignment::BottomRight},
    };
    // This test has to precede the table lookup, since vertical is used directly as the row index.
    // Horizontal 1 with vertical 2 gives Bottom.
    if (vertical < 0 || vertical > 2) {
        ENGINE_CHECK_FAILED("Not supported alignment format!");
        return Alignment::TopLeft;
    }
    return table[vertical][column];
}

}  // namespace

bool LabelFXTexture::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                    engine::Size dimensions, int horizontalAlignment, int verticalAlignment,
                                    engine::Size shadowOffset, float shadowBlur, engine::Color4B shadowColor,
                                    engine::Color4B fillColor) {
    // Textures keep their pixels in memory, so nothing needs re-rendering after a lost context.
    LabelFXImage image;
    // The casts drop fractions: a font size of 13 at scale 1.5 arrives as 19.5 and renders at 19.
    if (!image.initWithString(text, shadowOffset, shadowBlur, shadowColor, fillColor,
                              static_cast<int>(dimensions.width), static_cast<int>(dimensions.height),
                              imageAlignment(horizontalAlignment, verticalAlignment), fontName,
                              static_cast<int>(fontSize))) {
        return false;
    }
    engine::Texture* const made = engine::Texture::create(image);
    if (!made) {
        return false;
    }
    // Assigned only once both steps have succeeded, so a failed call keeps the texture held
    // before.
    m_texture = made;
    return true;
}
