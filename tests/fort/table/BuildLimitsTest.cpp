/*
 * Checks the rules that turn building counts and the town hall table into limits, buildable
 * amounts and the next useful town hall level. A synthetic table with simple formulas per level
 * makes each expected number easy to derive. The counts array carries the own town hall level in
 * one slot beside the building counts, so tests set the level through countsAt and then fill in
 * the slots they need. Shop tabs supply the categories that a tab's sum runs over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableText.h"
#include "fort/table/BuildLimits.h"
#include "fort/table/TownhallLevelInfo.h"

namespace {

namespace limits = fort::BuildLimits;
using table_test::loadText;
using table_test::Row;

// Levels 1 to 11: troop housings and hero buildings 1 + level / 3, walls
// 10 x level; level 11 exists only to show that nothing looks beyond 10.
fort::TownhallLevelInfo& townhalls() {
    static fort::TownhallLevelInfo table;
    // The initializer of a static local runs once, so the tests in this file share a single loaded
    // table and should only read it.
    static const bool loaded = [] {
        std::vector<std::string> header = {"Name", "AttackCost"};
        for (const char* column : fort::townhallLimitColumns()) {
            header.push_back(column);
        }
        std::vector<Row> rows;
        for (int level = 1; level <= 11; ++level) {
            // Integer division makes steps: levels 1 and 2 allow 1, levels 3 to 5 allow 2, 6 to 8
            // allow 3 and 9 to 11 allow 4.
            const std::string few = std::to_string(1 + level / 3);
            rows.push_back({{"Name", std::to_string(level)}, {"Troop-Housing", few}, {"heroTower", few},
                            {"Wall", std::to_string(10 * level)}, {"Barrack", level == 11 ? "9" : "2"}});
        }
        loadText(table, table_test::tableText(header, rows));
        return true;
    }();
    (void)loaded;
    return table;
}

fort::BuildSlots countsAt(int townhallLevel) {
    // The braces zero all slots, so a test names only the counts that differ from 0.
    fort::BuildSlots counts{};
    counts[fort::BuildSlot::kTownhallLevel] = townhallLevel;
    return counts;
}

// Categories below 200 answer -1 and unknown ones above that 0. A town hall level without a row
// comes before either rule: category 150 has limit -1 at level 4 but 0 at level 0. Decorations
// take their limit of 3 from code, not from the table, yet they too get 0 at level 0.
TEST(BuildLimits, CountsAndLimitsByCategory) {
    fort::BuildSlots counts = countsAt(4);
    counts[2] = 1;   // troop housings
    counts[51] = 2;  // decoration kind 630
    struct Case {
        int category;
        int current;
        int limit;         // at level 4
        int limitWithout;  // at level 0, which has no row
    };
    const Case cases[] = {
        {201, 1, 2, 0},  {403, 0, 40, 0},  {204, 0, 2, 0},    {523, 2, 3, 0},  {540, 0, 3, 0},
        {150, -1, -1, 0}, {199, -1, -1, 0}, {200, 0, 0, 0},   {250, 0, 0, 0},  {306, 0, 0, 0},
        {541, 0, 0, 0},  {-5, -1, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(limits::currentCount(counts, c.category), c.current) << c.category;
        EXPECT_EQ(limits::limitAt(townhalls(), 4, c.category), c.limit) << c.category;
        EXPECT_EQ(limits::limitAt(townhalls(), 0, c.category), c.limitWithout) << c.category;
    }
}

// The search starts one level above the own one and stops at the first limit greater than the
// count. From level 3 with 2 troop housings, levels 4 and 5 still allow 2 and level 6 allows 3, so
// the answer is 6. An own level of INT_MAX must answer 0 without overflowing when 1 is added.
TEST(BuildLimits, NextTownhallLevelThatAllowsOneMore) {
    struct Case {
        int ownLevel;
        int category;
        int count;
        int next;
    };
    const Case cases[] = {
        {1, 201, 1, 3},    // 2 troop housings from level 3
        {3, 201, 1, 4},    // the lowest level above the own one, though 3 allows it too
        {3, 201, 2, 6},
        {1, 201, 4, 0},    // level 10 allows 4: never reached
        {1, 202, 2, 0},    // only level 11 allows more barracks
        {0, 403, 5, 1},    // no town hall: level 1 is the next
        {9, 403, 99, 10},
        {9, 403, 100, 0},
        {4, 306, 0, 0},    // a category without a kind
        {2147483647, 403, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(limits::nextTownLevel(townhalls(), countsAt(c.ownLevel), c.category, c.count), c.next)
            << c.ownLevel << " " << c.category << " " << c.count;
    }
}

// A tab's number is the sum of limit minus count over its categories. At level 3 the second tab
// gives 2 - 1 troop housings, 2 - 2 barracks, 0 - 0 laboratories and 2 - 0 hero buildings, 3 in
// all.
TEST(BuildLimits, BuildableCountOfAShopTab) {
    const auto tabs = limits::shopTabs();
    fort::BuildSlots counts = countsAt(3);
    counts[2] = 1;  // one of two troop housings
    counts[7] = 2;  // both barracks
    struct Case {
        int tab;
        int buildable;
    };
    const Case cases[] = {
        {1, 0},   // six categories below 200: -1 - -1 each
        {2, 3},   // troop housing 1, barracks 0, laboratory 0, hero building 2
        {3, 0},
        {4, 30},  // walls
        {5, 120},  // forty decorations of 3
        {6, 0},   // categories without a kind
        {0, 0},   {7, 0},  {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(limits::buildableInTab(townhalls(), counts, tabs, c.tab), c.buildable) << c.tab;
    }
    EXPECT_EQ(limits::buildableInTab(townhalls(), countsAt(0), tabs, 2), 0);
}

// The count must be below the limit, so at level 2 the 20th wall is allowed and the 21st is not.
// Levels 0 and 12 have no row and allow none, even with no wall standing.
TEST(BuildLimits, WallsUpToTheLimitOfTheOwnLevel) {
    struct Case {
        int ownLevel;
        int walls;
        bool allowed;
    };
    const Case cases[] = {{2, 19, true}, {2, 20, false}, {2, 25, false}, {0, 0, false}, {12, 0, false}};
    for (const Case& c : cases) {
        fort::BuildSlots counts = countsAt(c.ownLevel);
        counts[fort::BuildSlot::kWall] = c.walls;
        EXPECT_EQ(limits::wallAllowed(townhalls(), counts), c.allowed) << c.ownLevel << " " << c.walls;
    }
}

TEST(BuildLimits, ShopTabsHoldTheLevelOneIdOfEachCategorysKind) {
    const auto tabs = limits::shopTabs();
    const std::size_t sizes[] = {6, 4, 5, 10, 40, 3};
    for (int tab = 1; tab <= limits::kShopTabs; ++tab) {
        // A wrong size ends the test here, before front() and back() could be called on an empty
        // list.
        ASSERT_EQ(tabs[tab - 1].size(), sizes[tab - 1]) << tab;
    }
    EXPECT_EQ(tabs[0], std::vector<int>(6, 0));  // the shop's six top-up rows
    EXPECT_EQ(tabs[1], (std::vector<int>{30101, 30201, 30301, 30701}));
    EXPECT_EQ(tabs[2], (std::vector<int>{20301, 20401, 20501, 20601, 20201}));
    EXPECT_EQ(tabs[3], (std::vector<int>{10101, 10201, 10301, 10401, 10601, 10801, 50101, 50201, 50301, 50401}));
    EXPECT_EQ(tabs[4].front(), 60801);
    EXPECT_EQ(tabs[4].back(), 64701);
    EXPECT_EQ(tabs[5], std::vector<int>(3, -1));
    for (int tab = 2; tab <= 5; ++tab) {
        for (std::size_t n = 0; n < tabs[tab - 1].size(); ++n) {
            const int id = tabs[tab - 1][n];
            // A category is the tab number times 100 plus the place counted from 1, so the order
            // within a tab matters. In tab 2 the fourth id, 30701, must belong to category 204:
            // kind 307 and category 204 both lead to slot 17.
            const int category = tab * 100 + static_cast<int>(n) + 1;
            EXPECT_EQ(id % 100, 1) << id;
            EXPECT_EQ(fort::slotOfKind(id / 100), fort::slotOfCategory(category)) << id << " in " << category;
        }
    }
}

}  // namespace
