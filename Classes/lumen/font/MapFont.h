#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "lumen/font/FontState.h"
#include "lumen/font/MapFontLayout.h"

namespace lumen {

// A label that draws a text with one sprite per byte over an image font:
// wrapping at a maximum width, the two-byte escape backslash-n for line
// breaks, three alignments (0 left, 1 centre, 2 right) and a scale of
// size / 30, the size glyph images are drawn for. Anchored at its lower left.
//
// Colour and opacity are not remembered: the glyphs of a later setString are
// white and opaque until setColor or setOpacity is called again.
class MapFont : public engine::Node {
public:
    using FontState = lumen::FontState;

    // Autoreleased. Without a glyph map (an unregistered font) the label has
    // no glyphs: every byte advances by the space width.
    static MapFont* create(const GlyphMap* glyphs, int size, int maxWidth, int alignment);
    using Node::init;
    bool init(const GlyphMap* glyphs, int size, int maxWidth, int alignment);

    // Lays the text out anew. A glyph whose image is missing is logged and
    // advances like a byte without a glyph.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    // The height becomes the size and the space width size / 2; the text is
    // not laid out again.
    void setSize(int size);
    int size() const { return m_size; }
    void setSpaceWidth(int width) { m_spaceWidth = width; }
    int spaceWidth() const { return m_spaceWidth; }

    using Node::setColor;
    // Tints every glyph sprite present; each value modulo 256.
    void setColor(int r, int g, int b);
    // Fades every glyph sprite present.
    void setOpacity(std::uint8_t opacity) override;

    // Removes every glyph sprite and empties the text.
    void releaseAll();

    // The largest pen position reached, in label units.
    int width() const { return m_width; }
    // Size plus size + 7 for every line after the first.
    int height() const { return m_height; }
    int lineCount() const { return m_lineCount; }
    int maxWidth() const { return m_maxWidth; }
    int alignment() const { return m_alignment; }
    const std::vector<engine::RefPtr<engine::Sprite>>& glyphSprites() const { return m_glyphSprites; }

private:
    // Turns the text into layout items, making the glyph sprites on the way.
    std::vector<MapFontItem> cutText(const std::string& text, std::vector<engine::Sprite*>& sprites) const;

    GlyphMap m_glyphs;
    std::string m_text;
    int m_spaceWidth = 0;
    int m_width = 0;
    int m_maxWidth = 0;
    int m_height = 0;
    int m_lineCount = 0;
    int m_alignment = 0;
    int m_size = 30;
    std::vector<engine::RefPtr<engine::Sprite>> m_glyphSprites;
};

}  // namespace lumen
