/*
 * Loads the project's real tables and checks them against one another rather than against fixed
 * numbers. The fixture parses all three while a log capture is alive, so each test starts with
 * filled tables and with the messages that reading them produced. The tests then walk building ids
 * of the form kind * 100 + level and hold every row against the town-hall limits and the storage
 * capacities.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "TableText.h"
#include "fort/table/BuildSlots.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/ExperienceLevels.h"
#include "fort/table/TownhallLevelInfo.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

// The project's own tables in data/tables: they read without a complaint and
// make a base that can grow level by level.
namespace {

std::string starterText(const std::string& name) {
    std::ifstream file(testing_support::sourceDir() + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    // A file that did not open yields an empty text here, not an exception.
    text << file.rdbuf();
    return text.str();
}

class StarterTables : public ::testing::Test {
protected:
    StarterTables() {
        // The capture has to exist before the first load, and its lines are copied out before it
        // ends with the constructor.
        testing_support::LogCapture log;
        table_test::loadText(buildings, starterText("build.csv"));
        table_test::loadText(townhalls, starterText("townhall.csv"));
        table_test::loadText(levels, starterText("experience_levels.csv"));
        complaints = log.lines();
    }

    // The most gold (1) or grain (2) a base at that town-hall level can hold:
    // the town hall and every allowed storage at its highest allowed level.
    int capacityAt(int townhallLevel, int money) const {
        const int storageKind = money == fort::MoneyCode::Gold ? 206 : 204;
        // The row is dereferenced unchecked, so the town-hall level must exist; the test below
        // asserts that before it asks for a capacity.
        const int storages = (*townhalls.getInfo(townhallLevel))[fort::slotOfKind(storageKind)];
        return highestCapacity(201, townhallLevel, money) + storages * highestCapacity(storageKind, townhallLevel, money);
    }

    int highestCapacity(int kind, int townhallLevel, int money) const {
        int capacity = 0;
        for (int level = 1; level < 100; ++level) {
            const fort::BuildingInfo* info = buildings.getBuildingInfo(kind * 100 + level);
            // A town hall is bounded by its own level: at town-hall level 3 the ids 20101 to 20103
            // count. Other kinds are bounded by the town-hall level their row asks for.
            const bool allowed = kind == 201 ? level <= townhallLevel : info && info->townHallLevel <= townhallLevel;
            if (info && allowed) {
                capacity = std::max(capacity, info->capacityOf(money));
            }
        }
        return capacity;
    }

    fort::BuildingMgr buildings;
    fort::TownhallLevelInfo townhalls;
    fort::ExperienceLevels levels;
    std::vector<std::string> complaints;
};

TEST_F(StarterTables, ReadWithoutComplaint) {
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    for (int level = 1; level <= 10; ++level) {
        EXPECT_NE(townhalls.getInfo(level), nullptr) << level;
        EXPECT_GT(levels.getCurExp(level), 0) << level;
    }
    for (const int kind : {201, 202, 203, 204, 205, 206, 301, 302, 303, 101, 103}) {
        EXPECT_NE(buildings.getBuildingInfo(kind * 100 + 1), nullptr) << kind;
    }
}

TEST_F(StarterTables, EveryLevelIsAllowedAndAffordableWhereItIsOffered) {
    for (int kind = 100; kind < 1000; ++kind) {
        for (int level = 1; level < 100; ++level) {
            const fort::BuildingInfo* info = buildings.getBuildingInfo(kind * 100 + level);
            if (!info) {
                // Levels must be contiguous: once a level is missing, the next id has to be
                // missing too.
                EXPECT_EQ(buildings.getBuildingInfo(kind * 100 + level + 1), nullptr) << "a gap before " << kind * 100 + level + 1;
                break;
            }
            const int slot = fort::slotOfKind(kind);
            // A row that asks for town-hall level 0 is treated as available from level 1.
            const int needed = std::max(info->townHallLevel, 1);
            ASSERT_NE(townhalls.getInfo(needed), nullptr) << info->id;
            // Kinds without a slot have no limit to look up.
            if (slot >= 0) {
                EXPECT_GT((*townhalls.getInfo(10))[slot], 0) << info->id << " is never allowed";
            }
            // Gems are not held in storages, so no capacity bounds such a price.
            if (info->buildResource != fort::MoneyCode::Gem) {
                EXPECT_LE(info->buildCost, capacityAt(needed, info->buildResource)) << info->id;
            }
            if (info->producesResource != fort::MoneyCode::None) {
                EXPECT_GT(info->capacityOf(info->producesResource), 0) << info->id;
                EXPECT_GT(info->resourcePerHour, 0) << info->id;
            }
        }
    }
}

}  // namespace
