/*
 * Shows text from a texture of its own and renders that texture again when the text or a colour
 * changes. Creation stores the settings and ends in setString, which decides whether to hide the
 * label, leave it alone or rebuild through updateTexture; draw then puts the finished texture on
 * screen. The colour setters raise colorsChanged first, because setString would otherwise drop a
 * call whose text is unchanged. Shadow offset and blur are kept in pixels, while the content size
 * is in points.
 */
#include "ui/HaloLabelFX.h"

#include <cstdio>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/RenderTarget.h"
#include "engine/textures/ScopedPixelFormat.h"
#include "ui/LabelFXTexture.h"

namespace {

engine::TextAlign baseHorizontal(int alignment) {
    return alignment == 0 ? engine::TextAlign::Left
                          : (alignment == 1 ? engine::TextAlign::Center : engine::TextAlign::Right);
}

// Any value other than 1 and 2 falls back to top here without a report; imageAlignment reports it
// later, when text is rendered.
engine::TextVerticalAlign baseVertical(int alignment) {
    return alignment == 1 ? engine::TextVerticalAlign::Center
                          : (alignment == 2 ? engine::TextVerticalAlign::Bottom : engine::TextVerticalAlign::Top);
}

}  // namespace

HaloLabelFX* HaloLabelFX::create(const std::string& text, const std::string& fontName, float fontSize,
                                 engine::Size dimensions, int horizontalAlignment, int verticalAlignment,
                                 engine::Size offset, float blur, engine::Color4B shadow, engine::Color4B fill) {
    // These replacements are in points and still get scaled: at a content scale of 2, size 16 ends
    // up with the offset (2, -2) and the blur -0.2.
    if (fontSize <= 16) {
        offset = engine::Size(1, -1);
        blur = -0.1f;
    }
    auto* const label = new HaloLabelFX();
    if (!label->initWithString(text, fontName, fontSize, dimensions, horizontalAlignment, verticalAlignment, offset,
                               blur, shadow, fill)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool HaloLabelFX::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                 engine::Size dimensions, int horizontalAlignment, int verticalAlignment,
                                 engine::Size offset, float blur, engine::Color4B shadow, engine::Color4B fill) {
    colorsChanged = false;
    // The base label gets an empty text and serves as the store for the font name, size and box,
    // which updateTexture reads back.
    if (!engine::SystemFontLabel::init("", fontName, fontSize, dimensions, baseHorizontal(horizontalAlignment),
                                       baseVertical(verticalAlignment))) {
        return false;
    }
    m_horizontal = horizontalAlignment;
    m_vertical = verticalAlignment;
    const float scale = engine::Director::instance().contentScaleFactor();
    shadowOffset = engine::Size(offset.width * scale, offset.height * scale);
    shadowBlur = blur * scale;
    shadowColor = shadow;
    fillColor = fill;
    // Must come last: a non-empty text renders at once and reads the alignments, shadow values and
    // colours set above.
    setString(text);
    return true;
}

void HaloLabelFX::setShadowColor(engine::Color4B color) {
    colorsChanged = true;
    shadowColor = color;
    // A copy is passed because setString assigns its argument to m_fxText.
    setString(std::string(m_fxText));
}

void HaloLabelFX::setFillColor(engine::Color4B color) {
    colorsChanged = true;
    fillColor = color;
    setString(std::string(m_fxText));
}

void HaloLabelFX::setString(const char* text) {
    if (!text) {
        ENGINE_CHECK_FAILED("Invalid string");
        setString(std::string());
        return;
    }
    setString(std::string(text));
}

void HaloLabelFX::setString(const std::string& text) {
    // A changed colour forces a rebuild, so this branch has no test for equal text.
    if (colorsChanged) {
        m_fxText = text;
        if (text.empty()) {
            setVisible(false);
            return;
        }
        setVisible(true);
        updateTexture();
        colorsChanged = false;
        return;
    }
    // The empty text is stored as well. Otherwise, going from "5" to empty and back to "5" would
    // look unchanged below and leave the label hidden.
    if (text.empty()) {
        m_fxText = text;
        setVisible(false);
        return;
    }
    if (text == m_fxText) {
        return;
    }
    m_fxText = text;
    setVisible(true);
    // The 16-bit format applies to this texture only: the default comes back after it.
    const engine::ScopedPixelFormat format(engine::PixelFormat::RGBA4444);
    updateTexture();
}

bool HaloLabelFX::updateTexture() {
    const float scale = engine::Director::instance().contentScaleFactor();
    const engine::Size box = dimensions();
    LabelFXTexture made;
    // Rendering works in pixels, so size and box are scaled up here and the result is scaled down
    // below. At scale 2, a size of 20 renders at 40, and a texture of 200 by 80 pixels gives a
    // content size of 100 by 40.
    if (!made.initWithString(m_fxText, fontName(), fontSize() * scale, engine::Size(box.width * scale, box.height * scale),
                             m_horizontal, m_vertical, shadowOffset, shadowBlur, shadowColor, fillColor)) {
        return false;
    }
    m_fxTexture = made.texture();
    const engine::Size pixels = m_fxTexture->contentSize();
    setContentSize(engine::Size(pixels.width / scale, pixels.height / scale));
    ++m_builds;
    return true;
}

std::string HaloLabelFX::description() const {
    char line[256];
    // Text beyond 255 characters is cut off, and the shadow values printed are the scaled ones.
    std::snprintf(line, sizeof line, "HaloLabelFX font %s, size %.1f, shadow offset %.1f, %.1f, shadow blur %.6f",
                  fontName().c_str(), static_cast<double>(fontSize()), static_cast<double>(shadowOffset.width),
                  static_cast<double>(shadowOffset.height), static_cast<double>(shadowBlur));
    return line;
}

void HaloLabelFX::draw(engine::RenderTarget& target, const engine::AffineTransform& world) const {
    // There is no texture until a first render succeeds, for example when the label was created
    // with an empty text.
    if (!m_fxTexture) {
        return;
    }
    target.drawQuad(engine::QuadSource::of(*m_fxTexture), engine::Rect(engine::Vec2(), contentSize()), world,
                    engine::Color4B(displayedColor(), displayedOpacity()));
}
