/*
 * Checks how glyph blocks are laid out in the 1024-pixel atlas and which cell is given up when
 * there is no room. AtlasRows hands out places from left to right and row by row until it is full;
 * after that, leastRecentlyUsedOfSize picks an old cell to take over. Both work on numbers alone,
 * without a texture.
 */
#include <gtest/gtest.h>

#include <map>

#include "lumen/atlas/AtlasReuse.h"
#include "lumen/atlas/AtlasRows.h"

namespace {

using lumen::AtlasPlace;
using lumen::AtlasRows;

TEST(AtlasRows, PlacesBlocksInRowsAndOpensANewRowWhenOneDoesNotFit) {
    AtlasRows rows;
    const struct {
        int w;
        AtlasPlace at;
        // Moves on by w + 10 and may pass the right edge, as 1025 does; the edge is tested when
        // the next block is placed.
        int nextX;
    } steps[] = {
        {15, {0, 0}, 25},  // a block w + 6 wide, then 4 free
        {30, {25, 0}, 65},
        {900, {65, 0}, 975},
        {40, {975, 0}, 1025},  // 975 + 46 = 1021 still fits
        {0, {0, 40}, 10},      // 1025 + 6 does not: a new row 40 lower at x 0
        {1008, {10, 40}, 1028},  // ends exactly at the edge
        {978, {0, 80}, 988},
    };
    for (const auto& step : steps) {
        const std::optional<AtlasPlace> at = rows.place(step.w);
        ASSERT_TRUE(at) << step.w;
        EXPECT_EQ(*at, step.at) << step.w;
        EXPECT_EQ(rows.nextX(), step.nextX) << step.w;
    }
}

// A glyph 30 wide moves on by 40. The 25th of a row starts at 960 and ends at 996, while a 26th
// would end at 1036. A 26th row would start at 1000, past the limit of 988.
TEST(AtlasRows, HoldsTwentyFiveRowsOfTwentyFiveSquareGlyphsThenIsFull) {
    AtlasRows rows;
    int placed = 0;
    AtlasPlace last;
    while (const std::optional<AtlasPlace> at = rows.place(30)) {
        last = *at;
        ++placed;
    }
    EXPECT_EQ(placed, 25 * 25);
    EXPECT_EQ(last, (AtlasPlace{960, 960})) << "the last row starts at most at 988";
    EXPECT_TRUE(rows.isFull());
    // Full is final: a block 6 wide would still fit beside the last glyph, yet nothing more is
    // placed.
    EXPECT_FALSE(rows.place(0));
}

TEST(AtlasRows, RefusesGlyphsTallerThanARowOrWiderThanTheAtlas) {
    const struct {
        int w, h;
        bool fits;
    } cases[] = {{15, 30, true}, {1018, 34, true}, {1019, 10, false}, {10, 35, false}, {0, 0, true}, {-1, 5, false}};
    // The margin of 6 counts: 1018 + 6 = 1024 is the atlas width and 34 + 6 = 40 the row height.
    for (const auto& c : cases) {
        EXPECT_EQ(AtlasRows::fits(c.w, c.h), c.fits) << c.w << "x" << c.h;
    }
}

// Holds just the members that the template under test reads; a smaller lastUse is older.
struct Cell {
    int w, h;
    long lastUse;
};

TEST(LeastRecentlyUsedOfSize, TakesTheOldestCellOfExactlyThatSize) {
    const std::map<std::string, Cell> cells = {
        {"a", {15, 30, 100}}, {"b", {15, 30, 90}}, {"c", {15, 30, 90}},
        {"d", {30, 30, 10}},  {"e", {15, 31, 5}},
    };
    const struct {
        int w, h;
        const char* chosen;  // null: none
    } cases[] = {
        {15, 30, "b"},  // b and c are equally old: the first text wins
        {30, 30, "d"},
        {15, 31, "e"},
        {20, 30, nullptr},
    };
    for (const auto& c : cases) {
        std::map<std::string, Cell> copy = cells;
        // "e" is the oldest of all but one pixel taller, so 15x30 must not take it. The map is
        // ordered by text, which decides the tie between "b" and "c".
        const auto it = lumen::leastRecentlyUsedOfSize(copy, c.w, c.h);
        if (c.chosen) {
            ASSERT_NE(it, copy.end()) << c.w << "x" << c.h;
            EXPECT_EQ(it->first, c.chosen);
        } else {
            EXPECT_EQ(it, copy.end()) << c.w << "x" << c.h;
        }
    }
}

}  // namespace
