/*
 * Turns a text into child sprites in three steps: cutText makes the layout items and a sprite for
 * each glyph, layoutMapFont computes positions from the items alone, and setString joins the two
 * by index. The glyph map is copied in init, so the label does not need the caller's map
 * afterwards. Size and space width take effect on the layout only when setString runs, so set them
 * before it.
 */
#include "lumen/font/MapFont.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "lumen/image/ImgMgr.h"

namespace lumen {

MapFont* MapFont::create(const GlyphMap* glyphs, const int size, const int maxWidth, const int alignment) {
    return engine::createInitialized<MapFont>(glyphs, size, maxWidth, alignment);
}

bool MapFont::init(const GlyphMap* glyphs, const int size, const int maxWidth, const int alignment) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({0, 0});
    m_maxWidth = maxWidth;
    m_alignment = alignment;
    setSize(size);
    if (!glyphs) {
        engine::logWarning("image font label made without a font: it shows no glyphs");
    } else {
        // The key takes the same unsigned char form as the lookup in cutText: a code of -23 and
        // the byte 0xE9 both become 233, whatever the sign of char. If two codes fall on one key,
        // the first in map order stays.
        for (const auto& [code, glyph] : *glyphs) {
            m_glyphs.emplace(static_cast<unsigned char>(code), glyph);
        }
    }
    m_spaceWidth = size / 2;
    return true;
}

void MapFont::setSize(const int size) {
    m_size = size;
    m_height = size;
    m_spaceWidth = size / 2;
}

std::vector<MapFontItem> MapFont::cutText(const std::string& text, std::vector<engine::Sprite*>& sprites) const {
    std::vector<MapFontItem> items;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check makes a lone backslash at the end of the text an ordinary byte.
        if (i + 1 < text.size() && text[i] == '\\' && text[i + 1] == 'n') {
            items.push_back({MapFontItem::Kind::LineBreak, 0, 0, 0});
            ++i;
            continue;
        }
        const auto found = m_glyphs.find(static_cast<unsigned char>(text[i]));
        engine::Sprite* sprite = nullptr;
        if (found != m_glyphs.end()) {
            sprite = ImgMgr::getSingleton().loadImg(found->second.imageName);
            if (!sprite) {
                engine::logWarning("image font: no image %s, glyph skipped", found->second.imageName.c_str());
            }
        }
        // No sprite is pushed here, so sprites holds exactly one entry per Glyph item and lines up
        // with layout.positions.
        if (!sprite) {
            items.push_back({MapFontItem::Kind::Space, 0, 0, 0});
            continue;
        }
        items.push_back({MapFontItem::Kind::Glyph, sprite->contentSize().width, found->second.xAdjust,
                         found->second.yOffset});
        sprites.push_back(sprite);
    }
    return items;
}

void MapFont::setString(const std::string& text) {
    releaseAll();
    m_text = text;
    std::vector<engine::Sprite*> sprites;
    const std::vector<MapFontItem> items = cutText(text, sprites);
    const MapFontLayoutResult layout = layoutMapFont(items, m_size, m_maxWidth, m_alignment, m_spaceWidth);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        engine::Sprite* sprite = sprites[i];
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(layout.positions[i]);
        addChild(sprite);
        m_glyphSprites.emplace_back(sprite);
    }
    m_width = layout.width;
    m_height = layout.height;
    m_lineCount = layout.lineCount;
    setScale(layout.scale);
}

void MapFont::setColor(const int r, const int g, const int b) {
    // For example 300 becomes 44 and -1 becomes 255.
    const engine::Color3B color(static_cast<std::uint8_t>(r & 0xff), static_cast<std::uint8_t>(g & 0xff),
                                static_cast<std::uint8_t>(b & 0xff));
    for (const auto& sprite : m_glyphSprites) {
        sprite->setColor(color);
    }
}

void MapFont::setOpacity(const std::uint8_t opacity) {
    Node::setOpacity(opacity);
    for (const auto& sprite : m_glyphSprites) {
        sprite->setOpacity(opacity);
    }
}

// The list's own references keep the sprites alive while they are detached. Width, height, line
// count and scale keep the values of the last layout.
void MapFont::releaseAll() {
    for (const auto& sprite : m_glyphSprites) {
        removeChild(sprite.get(), true);
    }
    m_glyphSprites.clear();
    m_text.clear();
}

}  // namespace lumen
