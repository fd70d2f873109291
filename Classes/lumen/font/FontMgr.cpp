/*
 * Keeps glyph maps by font name: callers fill a map glyph by glyph, register a copy, and look it
 * up later by pointer.
 */
#include "lumen/font/FontMgr.h"

namespace lumen {

FontMgr& FontMgr::getSingleton() {
    static FontMgr manager;
    return manager;
}

void FontMgr::insertWord2Font(GlyphMap& glyphs, const int code, const std::string& imageName, const int xAdjust,
                              const int yOffset) {
    glyphs.emplace(code, FontState{imageName, xAdjust, yOffset});
}

void FontMgr::addFont(const std::string& fontName, const GlyphMap& glyphs) {
    m_fonts.emplace(fontName, glyphs);
}

// The pointer stays good while further fonts are added, since std::map never moves its elements.
const GlyphMap* FontMgr::getFont(const std::string& fontName) const {
    const auto found = m_fonts.find(fontName);
    return found == m_fonts.end() ? nullptr : &found->second;
}

}  // namespace lumen
