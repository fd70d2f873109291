#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace lumen {

class LabelPen;

// A label of free text drawn from the glyph atlas (MapFont2Mgr): a batch over
// the atlas texture with one sprite per character, glyph i being the child
// with tag i.
//
// The text is UTF-8 with colour markup: "#" and six hexadecimal digits colour
// the characters that follow, "##" draws one "#". Texts that other players
// wrote go through escapeMarkup first. A line feed breaks the line and lines
// wrap at the width. Positions are in label units, in which the glyphs are 30
// pixels high; the caller scales the label (by size / 30) and the wrap width
// stays in the parent's units. A single short line is aligned left, centred
// or right; wider texts are left-aligned.
//
// The label's colour and opacity tint every glyph over its own markup colour,
// and cascade from and to other nodes. Main thread only.
class MapFont2 : public engine::SpriteBatchNode {
public:
    enum Alignment { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    // An empty label over the atlas (the text is not laid out: set it with
    // setString), autoreleased; null when the atlas has no texture.
    static MapFont2* create(const std::string& text, float width, int alignment);
    bool initWithString(const std::string& text, float width, int alignment);

    // The text with every "#" doubled, shown as written by the markup.
    static std::string escapeMarkup(const std::string& text);

    // Lays the text out anew.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }

    void setAlignment(int alignment);
    int getAlignment() const { return m_alignment; }
    // Lines break anywhere already; kept for callers that ask.
    void setLineBreakWithoutSpace(bool) {}

    // Scales the node and lays the glyphs out for the new horizontal scale.
    void setScale(float scale) override;

    // Only the parts of glyphs inside the rectangle (label units) are drawn;
    // a rectangle of zero width or height shows everything.
    void setShowRect(const engine::Rect& rect);
    const engine::Rect& getShowRect() const { return m_showRect; }

    // Passed on to every glyph.
    void setOpacityModifyRGB(bool modify);
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    // The wrap width in the parent's units.
    int getWidth() const { return m_width; }
    // The widest line in label units; the wrap width for multi-line texts.
    int getLaidOutWidth() const { return m_laidOutWidth; }
    int getLineCount() const { return m_lineCount; }
    int getGlyphCount() const { return static_cast<int>(m_glyphs.size()); }
    // Glyph i, or null.
    engine::Sprite* getGlyph(int i) const;

private:
    MapFont2() = default;

    void addGlyph(engine::SpriteFrame* frame, engine::Vec2 at, engine::Color3B colour);
    void finishLayout(const LabelPen& pen);
    void updateScale();
    void updateWordPos();
    void updateShowRect();

    std::string m_text;
    int m_width = 0;
    int m_alignment = kAlignLeft;
    int m_laidOutWidth = 0;
    int m_lineCount = 0;
    std::vector<engine::RefPtr<engine::Sprite>> m_glyphs;
    // Each glyph's full cell rectangle in the atlas and the height of its
    // line, in glyph order: what positioning restores after a cut.
    std::vector<engine::Rect> m_glyphRects;
    std::vector<float> m_glyphLines;
    bool m_opacityModifyRGB = false;
    engine::Rect m_showRect;
};

}  // namespace lumen
