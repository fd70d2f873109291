#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/sheetpainter/ArtFamily.h"

namespace sheetpainter {

// The game's one palette (data/art/palette.css): a stylesheet whose rules
// ".NAME { color: #rrggbb }" name the colours (and ".NAME { stroke: ... }"
// the lines). Sources paint with fill="currentColor" (or stroke,
// stop-color) and take a colour by class.
struct ArtPalette {
    std::string css;
    std::set<std::string> colours;  // "paint" takes these
    std::set<std::string> lines;
};

// nullopt, with the reason, when the stylesheet names no colour.
std::optional<ArtPalette> readPalette(const std::string& css, std::string& error);

// A parsed SVG source, instantiated once per frame.
class SvgTemplate {
public:
    // nullopt, with the reason, when the text is no SVG document.
    static std::optional<SvgTemplate> parse(const std::string& text, const std::string& name, std::string& error);

    SvgTemplate(SvgTemplate&&) noexcept;
    SvgTemplate& operator=(SvgTemplate&&) noexcept;
    ~SvgTemplate();

    // The document with the frame's edits applied and the palette's
    // stylesheet inside it, as text for the rasteriser. nullopt, with the
    // reason, when an edit names an element the source does not have or a
    // colour the palette does not.
    std::optional<std::string> instantiate(const std::vector<FrameEdit>& edits, const ArtPalette& palette,
                                           std::string& error) const;

private:
    struct Document;
    explicit SvgTemplate(std::unique_ptr<Document> document);
    std::unique_ptr<Document> m_document;
};

}  // namespace sheetpainter
