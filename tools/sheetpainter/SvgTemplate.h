#pragma once

#include <functional>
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

// The text of another template, by its path relative to the one that names
// it; nullopt when there is none.
using SvgReader = std::function<std::optional<std::string>(const std::string& path)>;

// A parsed SVG source, instantiated once per frame. A source may draw another
// template's shapes: <use href="icons.svg#icon-gold"/> copies the element of
// that id (with everything inside it, so it must hold its own gradients) from
// the template beside it into this one's <defs>, once, and the use points at
// the copy; the frames' edits reach the copy by its ids.
class SvgTemplate {
public:
    // nullopt, with the reason, when the text is no SVG document, or a shape
    // it borrows cannot be read, is not there or has an id the source has too.
    static std::optional<SvgTemplate> parse(const std::string& text, const std::string& name, std::string& error,
                                            const SvgReader& readBeside = {});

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
