/*
 * Lays out a label as sprites over the shared atlas texture. setString parses the markup, asks
 * MapFont2Mgr for each character's frame and lets a LabelPen place the glyphs; finishLayout takes
 * over the pen's measures, updateWordPos aligns the glyphs and updateShowRect cuts them. m_glyphs,
 * m_glyphRects and m_glyphLines share one index and must change together. Each repositioning
 * starts from the stored full rectangles, so cuts do not add up.
 */
#include "lumen/atlas/MapFont2.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "lumen/atlas/GlyphClip.h"
#include "lumen/atlas/GlyphText.h"
#include "lumen/atlas/LabelPen.h"
#include "lumen/atlas/MapFont2Mgr.h"

namespace lumen {

namespace {

constexpr int kGlyphZ = 1;

// Counts the characters of the markup too, so that updateScale can tell such a text: "#ff0000ab"
// counts 9 characters for 2 glyphs.
std::size_t countCharacters(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += getWordLen(text, i)) {
        if (text[i] != '\n') {
            ++count;
        }
    }
    return count;
}

}  // namespace

MapFont2* MapFont2::create(const std::string& text, float width, int alignment) {
    auto* label = new MapFont2();
    if (!label->initWithString(text, width, alignment)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool MapFont2::initWithString(const std::string&, float width, int alignment) {
    engine::Texture* atlas = MapFont2Mgr::getSingleton().getTexture();
    if (!atlas || !init(atlas)) {
        engine::logWarning("glyph-atlas label not made: no atlas texture");
        return false;
    }
    setAnchorPoint(engine::Vec2(0, 0));
    m_width = truncateToInt(width);
    m_alignment = alignment;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_opacityModifyRGB = atlas->hasPremultipliedAlpha();
    setContentSize(engine::Size());
    return true;
}

std::string MapFont2::escapeMarkup(const std::string& text) {
    return lumen::escapeMarkup(text);
}

engine::Sprite* MapFont2::getGlyph(int i) const {
    return i >= 0 && i < getGlyphCount() ? m_glyphs[static_cast<std::size_t>(i)].get() : nullptr;
}

void MapFont2::setString(const std::string& text) {
    removeAllChildren(true);
    m_glyphs.clear();
    m_glyphRects.clear();
    m_glyphLines.clear();
    // updateScale passes m_text itself, so it must not be cleared beforehand; assigning a string
    // to itself leaves it unchanged.
    m_text = text;
    LabelPen pen(m_width, scaleX(), m_text.empty());
    MapFont2Mgr& atlas = MapFont2Mgr::getSingleton();
    for (const MarkupItem& item : parseMarkup(m_text)) {
        if (item.kind == MarkupItem::Kind::LineBreak) {
            pen.lineFeed();
            continue;
        }
        // A character without a cell is left out and the pen stays.
        engine::SpriteFrame* frame = atlas.getWord(m_text.substr(item.offset, item.length));
        if (frame) {
            addGlyph(frame, pen.place(frame->rect().size.width), item.color);
        }
    }
    finishLayout(pen);
}

void MapFont2::addGlyph(engine::SpriteFrame* frame, engine::Vec2 at, engine::Color3B colour) {
    engine::Sprite* glyph = engine::Sprite::createWithSpriteFrame(frame);
    if (!glyph) {
        return;
    }
    const int tag = getGlyphCount();
    addChild(glyph, kGlyphZ, tag);
    // A child that was not taken in is not recorded either, so that tag and index stay equal. The
    // pen has already moved past its place.
    if (glyph->parent() != this) {
        return;
    }
    glyph->setAnchorPoint(engine::Vec2(0, 0));
    glyph->setPosition(at);
    glyph->setOpacityModifyRGB(m_opacityModifyRGB);
    glyph->setColor(colour);
    m_glyphs.emplace_back(glyph);
    m_glyphRects.push_back(glyph->textureRect());
    m_glyphLines.push_back(at.y);
}

void MapFont2::finishLayout(const LabelPen& layout) {
    // finish changes the pen, so it runs on a copy. The resulting width must be stored before
    // updateWordPos, which reads it for the alignment.
    LabelPen pen = layout;
    pen.finish();
    m_laidOutWidth = pen.laidOutWidth();
    m_lineCount = pen.lineCount();
    const float factor = engine::Director::instance().contentScaleFactor();
    const engine::Size content = pen.contentSize();
    setContentSize(engine::Size(content.width / factor, content.height / factor));
    updateWordPos();
}

void MapFont2::setAlignment(int alignment) {
    if (alignment != m_alignment) {
        // Alignment shifts a finished line and moves no line break, so no new layout is needed.
        m_alignment = alignment;
        updateWordPos();
    }
}

void MapFont2::setScale(float scale) {
    const bool changed = scale != scaleX();
    // The scale is set first, because updateScale reads scaleX() for the wrap width.
    SpriteBatchNode::setScale(scale);
    if (changed) {
        updateScale();
    }
}

void MapFont2::updateScale() {
    // Markup, or characters the atlas had no cell for: the glyphs do not
    // follow the characters one to one, so lay the text out anew.
    if (countCharacters(m_text) != m_glyphs.size()) {
        setString(m_text);
        return;
    }
    LabelPen pen(m_width, scaleX(), m_text.empty());
    // Equal counts mean one glyph for each character that is not a line feed, so next stays inside
    // the vectors.
    std::size_t next = 0;
    for (std::size_t i = 0; i < m_text.size(); i += getWordLen(m_text, i)) {
        if (m_text[i] == '\n') {
            pen.lineFeed();
            continue;
        }
        // The full width: a show rectangle may have cut the glyph.
        const engine::Vec2 at = pen.place(m_glyphRects[next].size.width);
        m_glyphs[next]->setPosition(at);
        m_glyphLines[next] = at.y;
        ++next;
    }
    finishLayout(pen);
}

void MapFont2::updateWordPos() {
    const float wrapWidth = static_cast<float>(m_width) / scaleX();
    const int offset = alignmentOffset(m_laidOutWidth, wrapWidth, m_alignment);
    int lineX = 0;
    int lineY = 0;
    for (std::size_t i = 0; i < m_glyphs.size(); ++i) {
        engine::Sprite* glyph = m_glyphs[i].get();
        const int y = truncateToInt(m_glyphLines[i]);
        // A new line shows as a changed height; a blank line between only makes the step larger,
        // 90 instead of 45.
        if (y != lineY) {
            lineX = 0;
            lineY = y;
        }
        // A cut moved and shrank the glyph, a clip may have hidden it.
        glyph->setTextureRect(m_glyphRects[i]);
        glyph->setVisible(true);
        // In double: a zero scale makes the room, and so the offset, unbounded.
        glyph->setPosition(static_cast<float>(static_cast<double>(offset) + lineX), m_glyphLines[i]);
        // This is the same truncating step as in LabelPen::place, so glyphs keep the spacing the
        // line breaks were worked out with.
        lineX = truncateToInt(static_cast<double>(lineX) + m_glyphRects[i].size.width);
    }
    updateShowRect();
}

void MapFont2::setShowRect(const engine::Rect& rect) {
    m_showRect = rect;
    // Repositioning first restores the glyphs that the old rectangle cut or hid, then applies the
    // new one.
    updateWordPos();
}

void MapFont2::updateShowRect() {
    // Returning is enough to show everything, since updateWordPos has just restored the full
    // glyphs.
    if (m_showRect.size.width == 0 || m_showRect.size.height == 0) {
        return;
    }
    for (const engine::RefPtr<engine::Sprite>& glyph : m_glyphs) {
        const GlyphClip clip = clipGlyph(glyph->position(), glyph->textureRect(), m_showRect);
        glyph->setVisible(clip.visible);
        if (clip.visible) {
            glyph->setTextureRect(clip.textureRect);
            glyph->setPosition(clip.position);
        }
    }
}

void MapFont2::setOpacityModifyRGB(bool modify) {
    // Kept for the glyphs that addGlyph makes later.
    m_opacityModifyRGB = modify;
    for (const engine::RefPtr<engine::Sprite>& glyph : m_glyphs) {
        glyph->setOpacityModifyRGB(modify);
    }
}

}  // namespace lumen
