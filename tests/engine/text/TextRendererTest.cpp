/*
 * Checks text drawing and measuring through the shared TextRenderer, and UTF-8 decoding on its
 * own. Renderer tests hold a ScopedRenderState while they change or use the shared renderer, then
 * compare picture sizes, pixels and captured log lines. The expected sizes rest on simple glyphs:
 * a Latin letter is half the font size wide, a Chinese one the full size, and a line is as high as
 * the font size. Two tests put another rasterizer in place, one for the system font and one for a
 * font that cannot be opened.
 */
#include <gtest/gtest.h>

#include "engine/text/FreeTypeRasterizer.h"
#include "engine/text/TextRenderer.h"
#include "engine/text/Utf8.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"

namespace {

using engine::Image;
using engine::Size;
using engine::TextAlign;
using engine::TextRenderer;
using engine::TextStyle;
using engine::TextVerticalAlign;

// A side of the box left at zero is taken from the text: Size(60, 0) fixes the width and lets the
// height grow with the lines.
TextStyle styleOf(int size, Size box = {}, TextAlign align = TextAlign::Left) {
    TextStyle style;
    style.fontSize = size;
    style.box = box;
    style.align = align;
    return style;
}

// The columns of the first pixel row that carry ink.
std::string inkRow(const Image& image, int y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
        // Any alpha above zero counts as ink, so this shows where glyphs lie, not how strongly
        // they cover.
        row += image.pixel(x, y).a ? '#' : '.';
    }
    return row;
}

TEST(TextRenderer, FakeGlyphsGivePicturesOfKnownSizes) {
    testing_support::ScopedRenderState state;
    // At size 20 a Latin glyph is 10 wide, so "hello world" in a width of 60 breaks into two
    // lines, 40 high. Five Chinese glyphs of 20 in a width of 50 go two to a line, three lines, 60
    // high. A trailing newline still opens a line: "a\n" is 40 high. Empty text gives a picture
    // when the box has a size.
    const struct Case {
        std::string text;
        TextStyle style;
        int width, height;
    } cases[] = {
        {"ab", styleOf(30), 30, 30},
        {"城堡", styleOf(30), 60, 30},
        {"a\nbcd", styleOf(20), 30, 40},
        {"a\n", styleOf(20), 10, 40},
        {"ab", styleOf(20, Size(100, 50)), 100, 50},
        {"", styleOf(20, Size(64, 64)), 64, 64},
        {"hello world", styleOf(20, Size(60, 0)), 60, 40},
        {"一二三四五", styleOf(20, Size(50, 0)), 50, 60},
        {"abc", styleOf(20, Size(0, 33)), 30, 33},
    };
    for (const Case& c : cases) {
        const std::optional<Image> image = TextRenderer::instance().render(c.text, c.style);
        ASSERT_TRUE(image) << c.text;
        EXPECT_EQ(image->width(), c.width) << c.text;
        EXPECT_EQ(image->height(), c.height) << c.text;
        // Measuring must agree with the drawn picture for the same text and style, wrapping and
        // fixed boxes included.
        EXPECT_EQ(TextRenderer::instance().measure(c.text, c.style),
                  Size(static_cast<float>(c.width), static_cast<float>(c.height)))
            << c.text;
    }
    EXPECT_FALSE(TextRenderer::instance().render("", styleOf(20))) << "nothing to show";
}

TEST(TextRenderer, WrapsAtTheLastSpaceOfAWordAndAlignsEachLine) {
    testing_support::ScopedRenderState state;
    // Glyphs of size 8 are 4 wide; a box 24 wide holds six.
    const std::optional<Image> left = TextRenderer::instance().render("ab cdef", styleOf(8, Size(24, 0)));
    ASSERT_TRUE(left);
    // "ab cdef" needs 7 * 4 = 28 columns and only 24 are there, so the break goes back to the
    // space, which leaves no ink on either line.
    EXPECT_EQ(inkRow(*left, 0), "########................") << "\"ab\" on the first line";
    EXPECT_EQ(inkRow(*left, 8), "################........") << "\"cdef\" on the second";

    const std::optional<Image> centred =
        TextRenderer::instance().render("ab cdef", styleOf(8, Size(24, 0), TextAlign::Center));
    ASSERT_TRUE(centred);
    // Each line is centred by its own width: (24 - 8) / 2 = 8 clear columns before "ab", (24 - 16)
    // / 2 = 4 before "cdef".
    EXPECT_EQ(inkRow(*centred, 0), "........########........");
    EXPECT_EQ(inkRow(*centred, 8), "....################....");

    const std::optional<Image> right = TextRenderer::instance().render("ab", styleOf(8, Size(24, 0), TextAlign::Right));
    EXPECT_EQ(inkRow(*right, 0), "................########");

    TextStyle bottom = styleOf(8, Size(8, 24));
    bottom.verticalAlign = TextVerticalAlign::Bottom;
    const std::optional<Image> low = TextRenderer::instance().render("a", bottom);
    // Row 0 is the top. One line of 8 at the bottom of a box of 24 starts at row 24 - 8 = 16.
    EXPECT_EQ(low->pixel(0, 15).a, 0);
    EXPECT_EQ(low->pixel(0, 16).a, 255);
}

TEST(TextRenderer, PixelsAreTheColourWithCoverageAsAlpha) {
    testing_support::ScopedRenderState state;
    TextStyle style = styleOf(10, Size(10, 10));
    style.color = engine::Color3B(200, 100, 50);
    const std::optional<Image> image = TextRenderer::instance().render("a", style);
    ASSERT_TRUE(image);
    // The glyph is 5 wide in a box of 10, so column 0 is fully covered and column 9 lies past it.
    EXPECT_EQ(image->pixel(0, 0), engine::Color4B(200, 100, 50, 255));
    EXPECT_EQ(image->pixel(9, 0), engine::Color4B(0, 0, 0, 0)) << "clear pixels are all zero";
}

TEST(TextRenderer, MissingGlyphsAndMalformedBytesAreLeftOutAndLogged) {
    testing_support::ScopedRenderState state;
    testing_support::LogCapture log;
    // The literal is split because a hex escape takes every hex digit after it, and b and c are
    // hex digits. The bytes EE 80 80 are well-formed and decode to U+E000; FF can never occur in
    // UTF-8.
    const std::optional<Image> image = TextRenderer::instance().render("a\xEE\x80\x80" "b\xFF" "c", styleOf(10));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 15) << "three glyphs of 5";
    EXPECT_TRUE(log.contains("no glyph for U+E000")) << log.text();
    EXPECT_TRUE(log.contains("1 malformed UTF-8 bytes")) << log.text();
}

TEST(TextRenderer, RefusesAbsurdRequests) {
    testing_support::ScopedRenderState state;
    // A zero font size, a huge one, a box with one huge side, and a box large on both sides.
    for (const TextStyle& style : {styleOf(0), styleOf(100000), styleOf(20, Size(1e9f, 10)),
                                   styleOf(20, Size(9000, 9000))}) {
        // A fresh capture for each style, so one refusal's message cannot stand in for the next.
        testing_support::LogCapture log;
        EXPECT_FALSE(TextRenderer::instance().render("a", style)) << style.fontSize;
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST(TextRenderer, TheSystemFontDrawsChineseTheSameEveryTime) {
    testing_support::ScopedRenderState state;
    TextRenderer::instance().setRasterizer(nullptr);  // back to the system font
    const std::optional<Image> first = TextRenderer::instance().render("主城 Lv.5", styleOf(30));
    ASSERT_TRUE(first);
    // Bounds, not exact sizes, since the system font's metrics are not fixed by the test.
    EXPECT_GT(first->width(), 90);
    EXPECT_GE(first->height(), 30);
    // Counting inked pixels catches glyphs that take up room but draw nothing.
    int ink = 0;
    for (int y = 0; y < first->height(); ++y) {
        for (int x = 0; x < first->width(); ++x) {
            ink += first->pixel(x, y).a > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 200);
    const std::optional<Image> second = TextRenderer::instance().render("主城 Lv.5", styleOf(30));
    ASSERT_TRUE(second);
    EXPECT_EQ(first->data(), second->data());
}

TEST(TextRenderer, AMissingFontIsLoggedOnceAndRefused) {
    testing_support::ScopedRenderState state;
    TextRenderer::instance().setRasterizer(std::make_unique<engine::FreeTypeRasterizer>("/nonexistent/font.ttc"));
    // Capturing starts after the rasterizer is built, so the message has to come from the first
    // render, when the font is needed.
    testing_support::LogCapture log;
    EXPECT_FALSE(TextRenderer::instance().render("a", styleOf(20)));
    EXPECT_FALSE(TextRenderer::instance().render("b", styleOf(20)));
    int mentions = 0;
    for (const std::string& line : log.lines()) {
        mentions += line.find("cannot open /nonexistent/font.ttc") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(mentions, 1) << log.text();
}

TEST(Utf8, DecodesAndSkipsMalformedSequences) {
    // The count is of bytes, not sequences: a cut-off sequence gives 2, an overlong form 2, a
    // surrogate 3, a value above U+10FFFF 4. A lead byte without its continuation is dropped
    // alone, and the letter after it is kept.
    const struct Case {
        std::string text;
        std::u32string codes;
        std::size_t malformed;
    } cases[] = {
        {"aé中😀", U"aé中😀", 0},
        {"\x80" "a", U"a", 1},
        {"\xE4\xB8", U"", 2},
        {"\xC0\xAF", U"", 2},
        {"\xED\xA0\x80", U"", 3},
        {"\xF4\x90\x80\x80", U"", 4},
        {"a\xE4" "b", U"ab", 1},
    };
    for (const Case& c : cases) {
        std::size_t malformed = 0;
        const std::vector<char32_t> codes = engine::decodeUtf8(c.text, &malformed);
        EXPECT_EQ(std::u32string(codes.begin(), codes.end()), c.codes);
        EXPECT_EQ(malformed, c.malformed);
    }
}

}  // namespace
