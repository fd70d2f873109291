/*
 * Keeps a text and its style, and turns them into one texture whenever a setter changes something
 * that affects the picture. Setters compare first, then call refresh, which renders an image,
 * wraps it in a texture and takes the content size from it. Drawing just puts that texture on the
 * target, so it does no text work.
 */
#include "engine/label/SystemFontLabel.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/render/RenderTarget.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

namespace engine {

namespace {

int pixelSize(float size) {
    // Out-of-range sizes go to the text renderer as one it refuses, with its log line.
    if (!(size >= 1 && size <= TextLayout::kMaxFontSize)) {
        // NaN fails both comparisons and becomes 0, and 0.7 also gives 0 instead of being rounded
        // up to a valid 1. A huge size becomes one above the maximum without passing through
        // lround.
        return size >= 1 ? TextLayout::kMaxFontSize + 1 : 0;
    }
    // Halves round away from zero: 17.5 becomes 18.
    return static_cast<int>(std::lround(size));
}

}  // namespace

SystemFontLabel* SystemFontLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                         Size dimensions, TextAlign align, TextVerticalAlign verticalAlign) {
    return createInitialized<SystemFontLabel>(text, fontName, fontSize, dimensions, align, verticalAlign);
}

bool SystemFontLabel::init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                           TextAlign align, TextVerticalAlign verticalAlign) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The fields are set directly, not through the setters, so the text is rendered once and not
    // once per field.
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_align = align;
    m_verticalAlign = verticalAlign;
    refresh();
    return true;
}

void SystemFontLabel::setString(const std::string& text) {
    // Setting the same text again, as a per-frame update may do, costs a comparison and no
    // rendering.
    if (text != m_text) {
        m_text = text;
        refresh();
    }
}

void SystemFontLabel::setFontSize(float size) {
    if (size != m_fontSize) {
        m_fontSize = size;
        refresh();
    }
}

void SystemFontLabel::setDimensions(Size dimensions) {
    if (dimensions != m_dimensions) {
        m_dimensions = dimensions;
        refresh();
    }
}

void SystemFontLabel::setHorizontalAlignment(TextAlign align) {
    if (align != m_align) {
        m_align = align;
        refresh();
    }
}

void SystemFontLabel::setVerticalAlignment(TextVerticalAlign align) {
    if (align != m_verticalAlign) {
        m_verticalAlign = align;
        refresh();
    }
}

void SystemFontLabel::refresh() {
    TextStyle style;
    style.fontSize = pixelSize(m_fontSize);
    style.box = m_dimensions;
    style.align = m_align;
    style.verticalAlign = m_verticalAlign;
    const std::optional<Image> picture = TextRenderer::instance().render(m_text, style);
    // A failed render drops the old texture too, so outdated text does not stay on screen; the
    // size then falls back to the default one.
    m_texture = picture ? Texture::create(*picture) : nullptr;
    setContentSize(m_texture ? m_texture->contentSize() : Size());
}

void SystemFontLabel::draw(RenderTarget& target, const AffineTransform& world) const {
    if (!m_texture) {
        return;
    }
    // Colour and opacity are read at each draw, so changing them needs no refresh.
    target.drawQuad(QuadSource::of(*m_texture), Rect(Vec2(), m_texture->contentSize()), world,
                    Color4B(displayedColor(), displayedOpacity()));
}

}  // namespace engine
