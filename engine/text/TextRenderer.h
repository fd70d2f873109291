#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/image/Image.h"
#include "engine/text/GlyphRasterizer.h"
#include "engine/text/TextStyle.h"

namespace engine {

// Text to picture with the system font: a UTF-8 text becomes an RGBA picture
// whose pixels are the style's colour with the glyph coverage as alpha (fully
// clear pixels are (0, 0, 0, 0)). The system font is a CJK font found by
// path; the path is a setting, and tests install a fake rasteriser instead.
class TextRenderer {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    static TextRenderer& instance();

    // Uses the font file at the path from now on.
    void setFontPath(const std::string& path);
    const std::string& fontPath() const { return m_fontPath; }

    // Installs a rasteriser and returns the one it replaces; null goes back
    // to the system font.
    std::unique_ptr<GlyphRasterizer> setRasterizer(std::unique_ptr<GlyphRasterizer> rasterizer);

    // The picture of the text; its size is the style's box, each side of 0
    // fitted to the text. nullopt when the picture would be empty (an empty
    // text fitted) or no font is available; the latter is logged.
    std::optional<Image> render(const std::string& text, const TextStyle& style);

    // Moves on whenever the font or the rasteriser changes, so that callers
    // can tell their cached pictures are stale.
    unsigned generation() const { return m_generation; }

    // The size `render` would give the text fitted (box sides of 0 fitted).
    std::optional<Size> measure(const std::string& text, const TextStyle& style);

private:
    TextRenderer();

    GlyphRasterizer& rasterizer();

    std::string m_fontPath = kDefaultFontPath;
    std::unique_ptr<GlyphRasterizer> m_rasterizer;
    unsigned m_generation = 0;
};

}  // namespace engine
