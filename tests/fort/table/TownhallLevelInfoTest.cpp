/*
 * Feeds small hand-made tables to the town-hall limits and the experience levels, and checks both
 * the answers and the log lines for rows that are refused or doubtful. Town-hall limits are read
 * back by slot index, where some slots come from columns and others are fixed. The last test calls
 * levelUpOnce until it returns false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableText.h"
#include "fort/table/BuildSlots.h"
#include "fort/table/ExperienceLevels.h"
#include "fort/table/TownhallLevelInfo.h"
#include "support/LogCapture.h"

namespace {

using table_test::loadText;
using table_test::Row;
using table_test::tableText;

// Takes the limit columns from the same list the test fills its row from, so header and row cannot
// drift apart.
std::vector<std::string> townhallHeader() {
    std::vector<std::string> header = {"Name", "AttackCost"};
    for (const char* column : fort::townhallLimitColumns()) {
        header.push_back(column);
    }
    return header;
}

TEST(TownhallLevelInfo, ReadsTheTwentyColumnsAndFillsTheFixedSlots) {
    Row row = {{"Name", "3"}, {"AttackCost", "250"}};
    int value = 100;
    for (const char* column : fort::townhallLimitColumns()) {
        // Each column gets its own value, 100, 101 and so on, so two swapped columns would show
        // up.
        row[column] = std::to_string(value++);
    }
    fort::TownhallLevelInfo table;
    loadText(table, tableText(townhallHeader(), {row}));

    const fort::BuildSlots* slots = table.getInfo(3);
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ((*slots)[0], 3);
    EXPECT_EQ((*slots)[1], 250);
    for (int slot = 2; slot <= 21; ++slot) {
        // Slots 0 and 1 hold the level and the attack cost, so the first limit column lands in
        // slot 2; slot 5, for example, must hold 103.
        EXPECT_EQ((*slots)[slot], 100 + slot - 2) << slot;
    }
    for (int slot = 22; slot <= 68; ++slot) {
        // These slots have no column and are filled with constants: 1 in slots 22 to 26, 4 in 27
        // and 28, 3 from 29 on.
        EXPECT_EQ((*slots)[slot], slot <= 26 ? 1 : slot <= 28 ? 4 : 3) << slot;
    }
    EXPECT_EQ(table.getInfo(2), nullptr);
}

TEST(TownhallLevelInfo, KeepsTheFirstRowOfALevelAndRefusesRowsWithoutOne) {
    testing_support::LogCapture log;
    fort::TownhallLevelInfo table;
    loadText(table, tableText(townhallHeader(), {{{"Name", "1"}, {"Wall", "25"}},
                                                 {{"Name", "1"}, {"Wall", "50"}},
                                                 {{"Name", "一级"}, {"Wall", "75"}}}));
    // The second load adds level 2 but leaves level 1 at 25, so the first row wins across loads as
    // well as within one.
    loadText(table, tableText(townhallHeader(), {{{"Name", "1"}, {"Wall", "99"}}, {{"Name", "2"}, {"Wall", "50"}}}));

    EXPECT_EQ((*table.getInfo(1))[fort::BuildSlot::kWall], 25);
    EXPECT_EQ((*table.getInfo(2))[fort::BuildSlot::kWall], 50);
    EXPECT_EQ(table.getInfo(0), nullptr);
    // Row numbers in the log start at 1 with the first row after the header.
    EXPECT_TRUE(log.contains("row 2 repeats a town-hall level")) << log.text();
    EXPECT_TRUE(log.contains("row 3 has no town-hall level")) << log.text();
}

TEST(TownhallLevelInfo, AMissingLimitColumnReadsAsZero) {
    testing_support::LogCapture log;
    fort::TownhallLevelInfo table;
    loadText(table, "Name,Wall\n4,30\n");
    EXPECT_EQ((*table.getInfo(4))[fort::BuildSlot::kWall], 30);
    EXPECT_EQ((*table.getInfo(4))[2], 0);
    EXPECT_TRUE(log.contains("townhall.csv: no column \"Troop-Housing\"")) << log.text();
}

TEST(ExperienceLevels, AnswersThePointsOfALevel) {
    testing_support::LogCapture log;
    fort::ExperienceLevels table;
    // Level 2 needs 0 points, which is logged, yet the row is kept: the following 99 counts as a
    // repeat and does not replace it. Level 3 has no row and answers 0 too.
    loadText(table, "Name,ExpPoints\n1,30\n2,0\n2,99\nthree,7\n");
    EXPECT_EQ(table.getCurExp(1), 30);
    EXPECT_EQ(table.getCurExp(2), 0);
    EXPECT_EQ(table.getCurExp(3), 0);
    EXPECT_TRUE(log.contains("row 2 needs no experience")) << log.text();
    EXPECT_TRUE(log.contains("row 3 repeats a player level")) << log.text();
    EXPECT_TRUE(log.contains("row 4 has no player level")) << log.text();
}

}  // namespace

namespace {

TEST(ExperienceLevels, LevelsUpWhileTheExperienceReachesTheNeed) {
    fort::ExperienceLevels table;
    table_test::loadText(table, "Name,ExpPoints\n1,30\n2,50\n3,0\n5,-4\n");
    struct Case {
        int level;
        int exp;
        int levelAfter;
        int expAfter;
        int steps;
    };
    const Case cases[] = {
        {1, 29, 1, 29, 0},
        {1, 30, 2, 0, 1},
        {1, 100, 3, 20, 2},   // two levels, then level 3 needs nothing: it stays
        {3, 1000, 3, 1000, 0},
        {4, 1000, 4, 1000, 0},  // no row
        {5, 1000, 5, 1000, 0},  // a negative need is no need
    };
    for (const Case& c : cases) {
        int level = c.level;
        int exp = c.exp;
        int steps = 0;
        // Each successful call takes the need off the experience and raises the level by one. From
        // level 1 with 100 points, 30 and then 50 are taken, leaving 20 at level 3. A need of zero
        // or less, or a missing row, must return false, or the level would rise for free.
        while (table.levelUpOnce(&level, &exp)) {
            ++steps;
        }
        EXPECT_EQ(level, c.levelAfter) << c.level << " " << c.exp;
        EXPECT_EQ(exp, c.expAfter) << c.level << " " << c.exp;
        EXPECT_EQ(steps, c.steps) << c.level << " " << c.exp;
    }
}

}  // namespace
