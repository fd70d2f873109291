#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/Texture.h"

// Renders an effect label's text into a texture (through LabelFXImage).
// The engine's textures are made only by the engine, so this holds the
// texture it made rather than being one.
class LabelFXTexture {
public:
    // Alignments: horizontal 0 left, 1 centre, other right; vertical 0 top,
    // 1 centre, 2 bottom (another value is reported and the text is placed
    // top left). False when the text could not be rendered.
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, engine::Size dimensions,
                        int horizontalAlignment, int verticalAlignment, engine::Size shadowOffset, float shadowBlur,
                        engine::Color4B shadowColor, engine::Color4B fillColor);

    engine::Texture* texture() const { return m_texture.get(); }

private:
    engine::RefPtr<engine::Texture> m_texture;
};
