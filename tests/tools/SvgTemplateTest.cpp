/*
 * Follows a drawing from SVG source to pixels: the source is parsed into a template, a list of
 * edits and a palette turn it into new SVG text, and that text is drawn as a picture. Edits are
 * checked by exact fragments of the written text, so attribute order and number format count. A
 * refusal gives an empty result with the reason in the error text. Shapes borrowed from another
 * template are brought in while parsing, before any edit is applied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sheetpainter/SvgRaster.h"
#include "tools/sheetpainter/SvgTemplate.h"

namespace {

using sheetpainter::EditKind;
using sheetpainter::FrameEdit;

// A class that sets color names a colour, and one that sets stroke names a line. The svg rule has
// no class and names nothing. The rules are spaced differently, so reading must not depend on the
// layout.
const char* const kPaletteCss =
    "/* test colours */\n"
    "svg { fill: currentColor; }\n"
    ".red { color: #ff0000; }\n"
    ".blue{color:#0000ff}\n"
    ".ink-line { stroke: #000000; }\n";

// The result is dereferenced directly, so the text above must stay a readable palette.
sheetpainter::ArtPalette palette() {
    std::string error;
    return *sheetpainter::readPalette(kPaletteCss, error);
}

// Each element serves some edit: roof has a transform of its own, trim is hidden by a style that
// also holds a second property, and post has a child with an id, which a repeat must rename.
const char* const kSource =
    "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=\"../palette.css\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
    "<g id=\"body\" class=\"red ink-line\"><rect id=\"roof\" width=\"10\" height=\"10\" transform=\"translate(1 0)\"/></g>"
    "<rect id=\"trim\" class=\"blue\" x=\"10\" width=\"10\" height=\"10\" style=\"display:none;stroke-width:2\"/>"
    "<g id=\"post\"><rect id=\"peg\" width=\"1\" height=\"1\"/></g>"
    "</svg>";

// A refusal comes back as empty text, in which no expected fragment can be found; the reason stays
// in error.
std::string instantiate(const std::vector<FrameEdit>& edits, std::string& error) {
    const auto source = sheetpainter::SvgTemplate::parse(kSource, "test.svg", error);
    EXPECT_TRUE(source) << error;
    const auto svg = source ? source->instantiate(edits, palette(), error) : std::nullopt;
    return svg.value_or("");
}

TEST(SvgTemplate, ThePaletteNamesItsColoursAndLines) {
    const auto read = palette();
    EXPECT_EQ(read.colours, (std::set<std::string>{"red", "blue"}));
    EXPECT_EQ(read.lines, (std::set<std::string>{"ink-line"}));
    std::string error;
    // The only class stands inside a comment, so it must not count.
    EXPECT_FALSE(sheetpainter::readPalette("/* .red { color: #f00 } */ svg { fill: red }", error));
    EXPECT_NE(error.find("names no colour"), std::string::npos);
}

TEST(SvgTemplate, EditsChangeOnlyTheElementsTheyName) {
    // A transform list works from right to left. In the Turn case the roof is first placed by its
    // own translate(1 0), then (5, 5) is moved to the origin, the turn is made and the point is
    // moved back. Show takes only display:none out of the style and leaves the stroke width alone.
    const struct {
        // The numbers depend on the kind. The closing flag is true where they end in a centre
        // point: {90, 5, 5} turns by 90 degrees about (5, 5). A lone 2 scales both axes. Repeat
        // {3, 2, 1} means three in all, the original and two copies, moved by (2, 1) and (4, 2),
        // with the ids inside the copies numbered too so that they stay unique.
        FrameEdit edit;
        const char* written;
    } cases[] = {
        {{EditKind::Show, "trim", "", "", {}, false}, "<rect id=\"trim\" class=\"blue\" x=\"10\" width=\"10\" height=\"10\" style=\"stroke-width:2\"/>"},
        {{EditKind::Hide, "roof", "", "", {}, false}, "display=\"none\""},
        // The palette colour goes, the line class stays.
        {{EditKind::Paint, "body", "blue", "", {}, false}, "<g id=\"body\" class=\"ink-line blue\">"},
        // Added before the element's own placement, about the given point.
        {{EditKind::Turn, "roof", "", "", {90, 5, 5}, true}, "transform=\"translate(5 5) rotate(90) translate(-5 -5) translate(1 0)\""},
        {{EditKind::Move, "roof", "", "", {2, -3.5}, false}, "transform=\"translate(2 -3.5) translate(1 0)\""},
        {{EditKind::Scale, "peg", "", "", {2}, false}, "transform=\"scale(2 2)\""},
        {{EditKind::Scale, "peg", "", "", {2, 3, 1, 1}, true}, "transform=\"translate(1 1) scale(2 3) translate(-1 -1)\""},
        {{EditKind::Fade, "trim", "", "", {0.25}, false}, "opacity=\"0.25\""},
        {{EditKind::Set, "peg", "height", "4", {}, false}, "<rect id=\"peg\" width=\"1\" height=\"4\"/>"},
        {{EditKind::View, "", "", "", {0, 0, 10, 5}, false}, "viewBox=\"0 0 10 5\""},
        {{EditKind::Repeat, "post", "", "", {3, 2, 1}, false},
         "<g id=\"post-2\" transform=\"translate(2 1)\"><rect id=\"peg-2\" width=\"1\" height=\"1\"/></g>"
         "<g id=\"post-3\" transform=\"translate(4 2)\"><rect id=\"peg-3\""},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::string svg = instantiate({c.edit}, error);
        EXPECT_NE(svg.find(c.written), std::string::npos) << c.written << "\n" << svg;
        EXPECT_EQ(svg.find("xml-stylesheet"), std::string::npos) << "the build brings its own palette";
        EXPECT_NE(svg.find(".blue{color:#0000ff}"), std::string::npos);
    }
}

TEST(SvgTemplate, EditsOfMissingElementsOrColoursAreRefused) {
    // ink-line is in the palette, but as a line, so painting with it is refused like an unknown
    // name.
    const struct {
        FrameEdit edit;
        const char* reason;
    } cases[] = {
        {{EditKind::Hide, "chimney", "", "", {}, false}, "no element has the id \"chimney\""},
        {{EditKind::Paint, "roof", "green", "", {}, false}, "the palette has no colour \"green\""},
        {{EditKind::Paint, "roof", "ink-line", "", {}, false}, "no colour \"ink-line\""},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto source = sheetpainter::SvgTemplate::parse(kSource, "test.svg", error);
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->instantiate({c.edit}, palette(), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(sheetpainter::SvgTemplate::parse("<svg><g></svg>", "broken.svg", error));
    EXPECT_NE(error.find("broken.svg"), std::string::npos);
    EXPECT_FALSE(sheetpainter::SvgTemplate::parse("<html/>", "page.svg", error));
}

// Another template's shapes: copied once into <defs>, the uses pointed at the copy.
TEST(SvgTemplate, AShapeOfTheTemplateBesideItIsBorrowedOnce) {
    // Nothing refers to peg, and the defs expected below hold coin alone, so only shapes in use
    // are copied.
    const std::string icons =
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><defs><g id=\"coin\"><circle id=\"coin-face\" r=\"3\"/></g>"
        "<g id=\"peg\"/></defs></svg>";
    // Stands in for the file system: any path but icons.svg reads as missing.
    const sheetpainter::SvgReader beside = [&icons](const std::string& path) -> std::optional<std::string> {
        return path == "icons.svg" ? std::optional<std::string>(icons) : std::nullopt;
    };
    const auto board = [](const std::string& uses) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect id=\"face\"/>" + uses + "</svg>";
    };
    std::string error;
    // Both spellings of the link point at one shape, so two uses must still give a single copy.
    const auto source = sheetpainter::SvgTemplate::parse(
        board("<use id=\"a\" href=\"icons.svg#coin\"/><use id=\"b\" xlink:href=\"icons.svg#coin\"/>"), "board.svg",
        error, beside);
    ASSERT_TRUE(source) << error;
    // The edit names an element inside the borrowed shape, which can be edited like the template's
    // own.
    const auto svg = source->instantiate({{EditKind::Paint, "coin-face", "red", "", {}, false}}, palette(), error);
    ASSERT_TRUE(svg) << error;
    EXPECT_NE(svg->find("<defs><g id=\"coin\"><circle id=\"coin-face\" r=\"3\" class=\"red\"/></g></defs>"),
              std::string::npos)
        << *svg;
    EXPECT_NE(svg->find("<use id=\"a\" href=\"#coin\"/><use id=\"b\" xlink:href=\"#coin\"/>"), std::string::npos)
        << *svg;

    // In the last case the clash is with coin-face, a child of the borrowed shape, so ids within
    // it are compared as well.
    const struct {
        const char* uses;
        const char* reason;
    } refused[] = {
        {"<use href=\"coins.svg#coin\"/>", "borrows from coins.svg, which cannot be read"},
        {"<use href=\"icons.svg#gem\"/>", "icons.svg has no element with the id \"gem\""},
        {"<g id=\"coin-face\"/><use href=\"icons.svg#coin\"/>", "the id \"coin-face\" borrowed from icons.svg"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(sheetpainter::SvgTemplate::parse(board(c.uses), "board.svg", error, beside)) << c.uses;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message starts with the borrowing template, even where the cause lies in the other
        // one.
        EXPECT_EQ(error.find("board.svg: "), 0u) << error;
    }
}

TEST(SvgRaster, DrawsTheViewBoxOverThePictureInStraightColours) {
    std::string error;
    const std::string svg = instantiate({{EditKind::Show, "trim", "", "", {}, false},
                                         {EditKind::Fade, "trim", "", "", {0.5}, false}},
                                        error);
    // A 20 x 10 view box drawn at 40 x 20: the red half left, half-clear blue right.
    const auto picture = sheetpainter::rasteriseSvg(svg, 40, 20, error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width(), 40);
    ASSERT_EQ(picture->height(), 20);
    // The scale is 2, so pixel 6 lies near x = 3, within the roof at 1 to 11, and pixel 30 near x
    // = 15, within trim at 10 to 20. Pixel 0 covers 0 to 0.5, just left of the roof's outline.
    EXPECT_EQ(picture->pixel(6, 10), engine::Color4B(255, 0, 0, 255));
    const engine::Color4B blue = picture->pixel(30, 10);
    EXPECT_EQ(blue.b, 255) << "not premultiplied";
    // Half of 255 is 127.5, so rounding either way is accepted.
    EXPECT_NEAR(blue.a, 128, 1);
    EXPECT_EQ(picture->pixel(0, 10).a, 0) << "left of the translated roof stays clear";

    EXPECT_FALSE(sheetpainter::rasteriseSvg("<svg", 10, 10, error));
    EXPECT_FALSE(sheetpainter::rasteriseSvg(svg, 0, 10, error));
}

}  // namespace
