#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "tools/sheetpainter/ArtCache.h"
#include "tools/sheetpainter/ArtFamily.h"
#include "tools/sheetpainter/SvgTemplate.h"

namespace sheetpainter {

// The art folder (data/art): the palette, and every family description
// under it with the templates they draw from. Knows which frame each
// description draws and draws it at a frame's size.
class ArtLibrary {
public:
    static constexpr const char* kPaletteFile = "palette.css";
    static constexpr const char* kFamilyExtension = ".family";

    // nullopt, with the reason, when the palette is missing, a description
    // is malformed, or two of them draw a frame of the same name.
    static std::optional<ArtLibrary> load(const std::filesystem::path& folder, std::string& error);

    // The art of a frame ("townhall1_2.png"); null when none draws it.
    const FrameArt* find(const std::string& frameName) const;
    // Every frame some description draws, by name.
    const std::map<std::string, FrameArt>& frames() const { return m_frames; }
    int familyCount() const { return m_familyCount; }

    // The frame's SVG document: its template with its edits and the palette.
    // nullopt, with the reason, when the template or an edit fails.
    std::optional<std::string> document(const FrameArt& art, std::string& error);
    // The document drawn at the size, taken from the cache when it has the
    // same document at that size.
    std::optional<engine::Image> draw(const FrameArt& art, const std::string& document, int width, int height,
                                      ArtCache* cache, std::string& error) const;

private:
    const SvgTemplate* templateFor(const std::string& source, std::string& error);

    std::filesystem::path m_folder;
    ArtPalette m_palette;
    std::map<std::string, FrameArt> m_frames;
    std::map<std::string, SvgTemplate> m_templates;
    int m_familyCount = 0;
};

}  // namespace sheetpainter
