#pragma once

#include <map>
#include <string>

#include "lumen/font/FontState.h"

namespace lumen {

// The glyph maps of the named image fonts. Main thread only.
class FontMgr {
public:
    static FontMgr& getSingleton();

    FontMgr() = default;

    // Adds one glyph to a caller's map; a code already there keeps its first glyph.
    static void insertWord2Font(GlyphMap& glyphs, int code, const std::string& imageName, int xAdjust, int yOffset);
    // Stores a copy under the name; a name already registered keeps its first map.
    void addFont(const std::string& fontName, const GlyphMap& glyphs);
    // Null when no font of that name was registered. The map lives as long
    // as the manager.
    const GlyphMap* getFont(const std::string& fontName) const;

private:
    std::map<std::string, GlyphMap> m_fonts;
};

}  // namespace lumen
