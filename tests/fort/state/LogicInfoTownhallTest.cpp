/*
 * Runs the player state's town hall recount over hand-made building records and checks the counts,
 * limits and shop answers read from it. The first two tests add records through the fixture and
 * then call onRefurbishTownhall, which turns them into counts that the getters set against the
 * fixture's town hall table. The shop tabs are checked apart from this, as they depend on no
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"
#include "fort/hub/NotifyIds.h"

namespace {

using rules_test::RulesTest;

class TownhallTest : public RulesTest {};

TEST_F(TownhallTest, RecountsTheOwnBaseAndAnswersTheShop) {
    addRecord(20103, 1);   // town hall under upgrade to 3: level 2 limits apply
    addRecord(30101, 2);
    addRecord(30101, -1);  // placed, not bought
    addRecord(30302, 2);   // laboratory
    addRecord(10301, 2);
    addRecord(10301, 1);

    state().onRefurbishTownhall();

    EXPECT_EQ(state().m_buildNums[0], 2);
    EXPECT_EQ(state().m_labLevel, 2);
    struct Case {
        int category;
        int current;
        int limit;
    };
    const Case cases[] = {
        {201, 1, 2}, {403, 2, 4}, {204, 0, 1}, {304, 0, 1}, {150, -1, -1}, {250, 0, 0}, {199, -1, -1}, {200, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(state().getBuildCurNum(c.category), c.current) << c.category;
        EXPECT_EQ(state().getBuildMaxNum(c.category), c.limit) << c.category;
    }
    EXPECT_EQ(state().getBuildTownMaxNum(403, 3), 8);
    EXPECT_EQ(state().getBuildTownMaxNum(403, 4), 0);
    EXPECT_EQ(state().getBuildNextTownLevel(304, 1), 0);  // the table has no level 10
    // Differences are summed without a floor at zero: 2 - 1 troop housings, 0 - 1 laboratories and
    // 1 - 0 hero buildings give 1.
    EXPECT_EQ(state().showNums(2), 1);  // a troop housing and the hero building, one laboratory too many
    EXPECT_TRUE(state().canBuildingWall());
    addRecord(10301, 2);
    addRecord(10301, 2);
    // The recount takes in the two new walls: 2 + 2 reaches the limit of 4 at level 2.
    state().onRefurbishTownhall();
    EXPECT_FALSE(state().canBuildingWall());
}

TEST_F(TownhallTest, WithoutATownHallNothingIsAllowed) {
    addRecord(30101, 2);
    state().onRefurbishTownhall();
    EXPECT_EQ(state().m_buildNums[0], 0);
    for (const int category : {150, 201, 250, 403}) {
        EXPECT_EQ(state().getBuildMaxNum(category), 0) << category;
    }
    EXPECT_FALSE(state().canBuildingWall());
    EXPECT_EQ(state().showNums(2), -1);  // limit 0, one troop housing
}

TEST_F(TownhallTest, ShopTabsAreFilledWithTheState) {
    EXPECT_EQ(state().m_shopLists[1], (std::vector<int>{30101, 30201, 30301, 30701}));
    state().m_shopLists[1].clear();
    state().initShopData();
    EXPECT_EQ(state().m_shopLists[1].size(), 4u);
    // This list was not cleared above, so 40 entries show that a second fill does not append to
    // the first.
    EXPECT_EQ(state().m_shopLists[4].size(), 40u);
}

}  // namespace
