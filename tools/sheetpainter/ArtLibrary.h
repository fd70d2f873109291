#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/Image.h"
#include "tools/sheetpainter/ArtCache.h"
#include "tools/sheetpainter/ArtFamily.h"
#include "tools/sheetpainter/SvgTemplate.h"

namespace sheetpainter {

// A frame cut from a larger drawing of its document ("part X Y WIDTH
// HEIGHT"): the document drawn at width x height, the frame at (x, y) in it.
// Pieces of one picture drawn apart would differ where filters reach across
// their edges; cut from one drawing they fit pixel for pixel.
struct FramePart {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
std::optional<FramePart> partOf(const FrameArt& art);

// Round a part the drawing's neighbouring pixels (its own edge at the
// drawing's edge) come with it, so a device that filters across the frame's
// edge meets the picture's next pixel, never the sheet's clear padding.
constexpr int kPartBleed = 1;

// The key of what a frame shows: its document at its size, and where a part lies.
std::uint64_t frameKey(const FrameArt& art, const std::string& document, int width, int height);
// The key of the drawing a frame is taken from (a part's whole drawing).
std::uint64_t drawingKey(const FrameArt& art, const std::string& document, int width, int height);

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
    // same document at that size. A part comes cut from its drawing with
    // kPartBleed pixels round it: (width + 2) x (height + 2).
    std::optional<engine::Image> draw(const FrameArt& art, const std::string& document, int width, int height,
                                      ArtCache* cache, std::string& error) const;

private:
    const SvgTemplate* templateFor(const std::string& source, std::string& error);
    std::optional<engine::Image> drawWhole(const FrameArt& art, const std::string& document, int width, int height,
                                           ArtCache* cache, std::string& error) const;

    std::filesystem::path m_folder;
    ArtPalette m_palette;
    std::map<std::string, FrameArt> m_frames;
    std::map<std::string, SvgTemplate> m_templates;
    // The last whole drawing parts were cut from, so its pieces draw it once.
    mutable std::optional<std::pair<std::uint64_t, engine::Image>> m_lastWhole;
    int m_familyCount = 0;
};

}  // namespace sheetpainter
