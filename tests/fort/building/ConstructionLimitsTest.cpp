// Buying a building stops at what the own town hall allows, whatever road
// the building came by (the shop, a play script, a wall line): the refusal
// is logged, nothing is charged and nothing is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildingFixture.h"
#include "fort/table/BuildSlots.h"
#include "fort/table/TownhallLevelInfo.h"
#include "support/LogCapture.h"

namespace {

// Runs purchases against a small town-hall table of two levels, so the limits used by the cases
// can be read here instead of in the game's data.
class ConstructionLimitsTest : public building_test::BuildingTest {
protected:
    ConstructionLimitsTest() {
        // The base world gets a second town-hall level, which lets a case stand on level 2 or on
        // an upgrade towards it.
        table_test::loadText(table, table_test::buildText({{{"ID", "20102"}, {"ResName", "house"}, {"BuildingWidth", "2"}}}));
        std::vector<std::string> columns = {"Name", "AttackCost"};
        // The limit columns are taken from the code that reads them, so the table keeps every
        // column it looks for; the rows then set numbers just for the kinds the cases turn on.
        for (const char* column : fort::townhallLimitColumns()) {
            columns.push_back(column);
        }
        table_test::loadText(m_townhalls, table_test::tableText(columns, {
            {{"Name", "1"}, {"Gold-Storage", "1"}, {"Wall", "2"}, {"Worker-Building", "2"}},
            {{"Name", "2"}, {"Gold-Storage", "2"}, {"Wall", "4"}, {"Worker-Building", "2"}},
        }));
    }

    // An empty base and full purses, nothing queued.
    void startAfresh() {
        // Objects are released before the list drops them, and their records go after them because
        // a building points at its record. The current pointer is cleared too, or it would still
        // name an object of the case before.
        for (const auto& building : scene.buildings) {
            building->releaseFromScene();
        }
        scene.buildings.clear();
        scene.current = nullptr;
        state().m_myBuildings.clear();
        fort::UserInfo& me = state().m_myInfo;
        // Three purses of 5000 make the 15000 that a refused purchase must leave untouched, and
        // they keep money from being the cause of a refusal.
        me.gold = me.oil = me.gem = 5000;
        me.maxGold = me.maxOil = 10000;
        // One free worker, so that a refusal cannot come from a lack of workers.
        me.workers = 1;
        me.busyWorkers = 0;
        client().resetRequests();
    }

    // Declared before the scoped table that refers to it: members are built in this order and
    // destroyed in reverse, so the table outlives its use.
    fort::TownhallLevelInfo m_townhalls;
    fort::ScopedTable<fort::TownhallLevelInfo> m_useTownhalls{m_townhalls};
};

TEST_F(ConstructionLimitsTest, ABuildingBeyondTheTownHallsLimitIsRefusedWithNothingChargedOrSent) {
    struct Standing {
        int bid;
        int state;
    };
    // A building counts once it is bought, finished or not: at level 1 two wall pieces are
    // allowed, and one in state 2 with one in state 1 fill that. An upgrading town hall counts as
    // the level it is leaving, so 20102 in state 1 still allows one gold storage.
    const struct Case {
        const char* what;
        std::vector<Standing> base;
        int buying;
        int buyingState;  // -1 placed from the shop, 1 placed at a tile (a script, a wall line)
        int result;
    } cases[] = {
        {"a second gold storage at level 1", {{20101, 2}, {20601, 2}}, 20601, -1, 0},
        {"the first gold storage at level 1", {{20101, 2}}, 20601, -1, 1},
        {"placed at a tile, the one bought is not counted twice", {{20101, 2}}, 20601, 1, 1},
        {"a second gold storage at level 2", {{20102, 2}, {20601, 2}}, 20601, -1, 1},
        {"a town hall upgrading to 2 still counts as 1", {{20102, 1}, {20601, 1}}, 20601, -1, 0},
        {"one placed from the shop and not bought takes no room", {{20101, 2}, {20601, -1}}, 20601, -1, 1},
        {"a third wall piece at level 1", {{20101, 2}, {10301, 2}, {10301, 1}}, 10301, 1, 0},
        {"a second town hall", {{20101, 2}}, 20101, 1, 0},
        {"the first town hall", {}, 20101, -1, 1},
        {"without a town hall nothing else", {{20601, 2}}, 10301, -1, 0},
        {"a kind the limits do not name", {{20101, 2}}, 60001, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        int x = 10;
        for (const Standing& standing : c.base) {
            addOwnRecord(standing.bid, standing.state, x, 10);
            x += 8;
        }
        // The bought building is in the player's list before the check runs, so the count has to
        // leave it out; otherwise the first storage placed at a tile would already fill the limit
        // of 1.
        fort::Building& bought = addOwnRecord(c.buying, c.buyingState, 60, 60);
        scene.current = &bought;
        testing_support::LogCapture log;
        // Starts at -1 to show that the call itself writes 0, on a refusal as well as on a
        // purchase.
        int missing = -1;
        EXPECT_EQ(state().buildBuilding(&bought, missing), c.result);
        EXPECT_EQ(missing, 0);
        const fort::UserInfo& me = state().m_myInfo;
        if (c.result == 0) {
            // A refused building keeps the state it came with, whether it was placed from the shop
            // or at a tile.
            EXPECT_EQ(bought.record->state, c.buyingState);
            EXPECT_EQ(me.gold + me.oil + me.gem, 15000) << "nothing charged";
            EXPECT_TRUE(sent().empty());
            EXPECT_TRUE(log.contains("the town hall allows no more of its kind")) << log.text();
        } else {
            EXPECT_EQ(sent().size(), 1u);
        }
    }
}

}  // namespace
