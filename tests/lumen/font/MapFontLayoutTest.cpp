/*
 * Checks the pure layout step that turns a list of glyphs, spaces and line breaks into pen
 * positions, with no sprites or images involved. Each test passes items, font size, width limit,
 * alignment and space width, then compares positions, width, height, line count and scale. Sizes
 * are relative to 30, which is scale 1, and at that size a second line lies 37 lower.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lumen/font/MapFontLayout.h"

namespace {

using Item = lumen::MapFontItem;

Item glyph(const float width, const int xAdjust = 0, const int yOffset = 0) {
    return {Item::Kind::Glyph, width, xAdjust, yOffset};
}
// Breaks and spaces carry no measures of their own: a space advances by the last argument of
// layoutMapFont. Neither adds an entry to the positions, which hold glyphs only.
const Item kBreak{Item::Kind::LineBreak, 0, 0, 0};
const Item kSpace{Item::Kind::Space, 0, 0, 0};

std::vector<float> xs(const lumen::MapFontLayoutResult& layout) {
    std::vector<float> out;
    for (const engine::Vec2& p : layout.positions) {
        out.push_back(p.x);
    }
    return out;
}

TEST(MapFontLayout, DigitsSideBySideAndRaisedBelowSize30) {
    const std::vector<Item> twelve{glyph(18), glyph(20)};
    struct Case {
        int size;
        float raise;
        float scale;
    };
    // The raise is 30 minus the size for one line, so size 20 lifts by 10 and size 60 lowers by
    // 30. Positions and width stay unscaled; the scale, size / 30, is returned beside them.
    for (const Case& c : {Case{30, 0, 1.0f}, Case{20, 10, 2.0f / 3}, Case{60, -30, 2.0f}}) {
        const auto layout = lumen::layoutMapFont(twelve, c.size, 300, 0, c.size / 2);
        ASSERT_EQ(layout.positions.size(), 2u);
        EXPECT_EQ(layout.positions[0], engine::Vec2(0, c.raise)) << c.size;
        EXPECT_EQ(layout.positions[1], engine::Vec2(18, c.raise)) << c.size;
        EXPECT_EQ(layout.width, 38);
        EXPECT_EQ(layout.height, c.size);
        EXPECT_EQ(layout.lineCount, 1);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
    }
}

TEST(MapFontLayout, EscapeBreaksTheLineAndOffsetsDropGlyphs) {
    const auto layout = lumen::layoutMapFont({glyph(16, 2, 3), kBreak, glyph(16, 2, 9)}, 30, 300, 0, 15);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_EQ(layout.height, 67);
    ASSERT_EQ(layout.positions.size(), 2u);
    // Raised by 2 x 30 - 67 = -7; the second line 37 lower.
    EXPECT_EQ(layout.positions[0], engine::Vec2(0, -3 - 7));
    EXPECT_EQ(layout.positions[1], engine::Vec2(0, -37 - 9 - 7));
    // The width is that of the widest line, here 16 - 2 = 14, and not the sum of both lines.
    EXPECT_EQ(layout.width, 14);
}

TEST(MapFontLayout, WrapsOnlyBeforeAGlyphThatFindsThePenAtTheLimit) {
    // The pen stands at 40 when the third glyph comes, which equals the limit, so that glyph
    // wraps.
    const auto wrapped = lumen::layoutMapFont({glyph(20), glyph(20), glyph(20)}, 30, 40, 0, 15);
    EXPECT_EQ(xs(wrapped), (std::vector<float>{0, 20, 0}));
    EXPECT_EQ(wrapped.positions[2].y, -37 + (60 - 67));
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_EQ(wrapped.width, 40);

    // A glyph that starts just inside the limit runs past it.
    const auto overrun = lumen::layoutMapFont({glyph(30), glyph(30)}, 30, 40, 0, 15);
    EXPECT_EQ(xs(overrun), (std::vector<float>{0, 30}));
    EXPECT_EQ(overrun.width, 60);

    // Spaces never wrap: five of 15 run to 75 on one line although the limit is 40.
    const auto spaces = lumen::layoutMapFont({kSpace, kSpace, kSpace, kSpace, kSpace}, 30, 40, 0, 15);
    EXPECT_EQ(spaces.lineCount, 1);
    EXPECT_EQ(spaces.width, 75);
}

TEST(MapFontLayout, AlignmentMovesTheWidestLineAsAWhole) {
    // The widest line is 40, so right alignment shifts by 100 - 40 = 60. The short second line
    // gets the same shift and starts at 60 too, not at 80.
    const std::vector<Item> text{glyph(20), glyph(20), kBreak, glyph(20)};
    struct Case {
        int alignment;
        int size;
        std::vector<float> xs;
    };
    const Case cases[] = {
        {0, 30, {0, 20, 0}},
        {1, 30, {30, 50, 30}},
        {2, 30, {60, 80, 60}},
        // Half size: the label is drawn at 0.5, so the right edge lands at 100 / 0.5 label units.
        {2, 15, {160, 180, 160}},
        {1, 15, {80, 100, 80}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xs(lumen::layoutMapFont(text, c.size, 100, c.alignment, 15)), c.xs)
            << "alignment " << c.alignment << " size " << c.size;
    }
}

TEST(MapFontLayout, AdvanceTruncatesTheAdjustedWidth) {
    // 17.9 - 3 = 14.9 is cut to 14 before the pen moves, so the second glyph starts on a whole
    // unit.
    const auto layout = lumen::layoutMapFont({glyph(17.9f, 3), glyph(10)}, 30, 300, 0, 15);
    EXPECT_EQ(xs(layout), (std::vector<float>{0, 14}));
    EXPECT_EQ(layout.width, 24);
}

}  // namespace
