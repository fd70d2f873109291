#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/label/SystemFontLabel.h"
#include "engine/textures/Texture.h"

// A system-font label that carries a shadow colour and a fill colour and
// renders its text into a texture of its own (LabelFXTexture). The shadow
// and both colours are stored and handed down; the text is drawn plain. The
// game does not use it.
class HaloLabelFX : public engine::SystemFontLabel {
public:
    // Alignments as LabelFXTexture takes them. At font size 16 or less the
    // shadow offset (1, -1) and the blur -0.1 are used instead of the given ones.
    static HaloLabelFX* create(const std::string& text, const std::string& fontName, float fontSize,
                               engine::Size dimensions, int horizontalAlignment, int verticalAlignment,
                               engine::Size shadowOffset, float shadowBlur, engine::Color4B shadowColor,
                               engine::Color4B fillColor);
    using engine::SystemFontLabel::init;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize, engine::Size dimensions,
                        int horizontalAlignment, int verticalAlignment, engine::Size shadowOffset, float shadowBlur,
                        engine::Color4B shadowColor, engine::Color4B fillColor);

    void setShadowColor(engine::Color4B color);
    void setFillColor(engine::Color4B color);
    // An empty text hides the label; the texture is rebuilt only when the
    // text or a colour changed.
    void setString(const std::string& text);
    // A null text is reported and taken as empty.
    void setString(const char* text);
    const std::string& getString() const { return m_fxText; }
    // Renders the text again; on failure the former texture stays.
    bool updateTexture();
    std::string description() const;

    engine::Texture* fxTexture() const { return m_fxTexture.get(); }
    // How many times the texture was rebuilt.
    int textureBuilds() const { return m_builds; }

    void draw(engine::RenderTarget& target, const engine::AffineTransform& world) const override;

    engine::Color4B fillColor;
    engine::Color4B shadowColor;
    engine::Size shadowOffset;
    float shadowBlur = 0;
    bool colorsChanged = false;

private:
    std::string m_fxText;
    int m_horizontal = 0;
    int m_vertical = 0;
    engine::RefPtr<engine::Texture> m_fxTexture;
    int m_builds = 0;
};
