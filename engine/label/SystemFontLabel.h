#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/text/TextStyle.h"
#include "engine/textures/Texture.h"

namespace engine {

// A UTF-8 text drawn with the system font: the text becomes one picture
// (through the text renderer) that the node shows; the content size is the
// picture's size. Line feeds break lines; with a dimension width the text
// wraps at it and aligns within it, with a dimension height it is placed
// vertically within it (a side of 0 fits the text). The picture is white and
// the node's colour and opacity tint it. The font name is kept for callers;
// there is one system font. Anchored at its centre.
class SystemFontLabel : public Node {
public:
    static SystemFontLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                                   Size dimensions = Size(), TextAlign align = TextAlign::Left,
                                   TextVerticalAlign verticalAlign = TextVerticalAlign::Top);

    using Node::init;
    bool init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
              TextAlign align, TextVerticalAlign verticalAlign);

    void setString(const std::string& text);
    const std::string& string() const { return m_text; }
    const std::string& fontName() const { return m_fontName; }
    void setFontName(const std::string& fontName) { m_fontName = fontName; }
    // In pixels, rounded to whole pixels for the font.
    void setFontSize(float size);
    float fontSize() const { return m_fontSize; }
    void setDimensions(Size dimensions);
    Size dimensions() const { return m_dimensions; }
    void setHorizontalAlignment(TextAlign align);
    TextAlign horizontalAlignment() const { return m_align; }
    void setVerticalAlignment(TextVerticalAlign align);
    TextVerticalAlign verticalAlignment() const { return m_verticalAlign; }

    // The picture shown; null when there is nothing to draw.
    Texture* texture() const { return m_texture.get(); }

    void draw(RenderTarget& target, const AffineTransform& world) const override;

private:
    // Renders the text again; the content size follows.
    void refresh();

    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 0;
    Size m_dimensions;
    TextAlign m_align = TextAlign::Left;
    TextVerticalAlign m_verticalAlign = TextVerticalAlign::Top;
    RefPtr<Texture> m_texture;
};

}  // namespace engine
