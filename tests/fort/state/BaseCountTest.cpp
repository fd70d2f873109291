/*
 * Checks the two sums taken over a base's building records. countBaseTotals gives the busy workers
 * and the storage capacity, and needs the building table to recognise an id. countBuildings gives
 * the number of buildings in each limit slot and the laboratory level, from ids and states alone.
 * Both work on records built in memory, without the player state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "../table/TableText.h"
#include "fort/state/BaseCount.h"
#include "fort/table/BuildingMgr.h"

namespace {

// In the cases, state 2 is a working building, 1 one being built or upgraded, and -1 one placed
// but not bought.
struct Record {
    int bid;
    int state;
    int maxGold = 0;
    int maxOil = 0;
};

fort::BuildingRecords records(const std::vector<Record>& list) {
    fort::BuildingRecords all;
    for (const Record& r : list) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->bid = r.bid;
        record->state = r.state;
        record->maxstoregold = r.maxGold;
        record->maxstoreoil = r.maxOil;
        all.push_back(std::move(record));
    }
    return all;
}

TEST(BaseCount, WorkersAndCapacities) {
    fort::BuildingMgr table;
    std::vector<table_test::Row> rows;
    // The rows hold nothing but ids, since the capacities come from the records. 20401 is listed
    // so that its first construction is left out because of its level and state, not for want of a
    // row; 70001 is absent on purpose.
    for (const int id : {20101, 20102, 20401, 20402, 20403, 20501, 20502, 20201, 30101}) {
        rows.push_back({{"ID", std::to_string(id)}});
    }
    table_test::loadText(table, table_test::buildText(rows));

    struct Case {
        const char* what;
        std::vector<Record> base;
        int busy;
        int gold;
        int oil;
    };
    // State 1 keeps a worker busy, but whether capacity counts depends on the level: 20403 already
    // stood as level 2 and keeps it, 20401 has never been finished. In the mixed base this gives
    // 2500 + 3000 = 5500 gold and two workers. INT_MIN has no number below it, so looking for its
    // previous level must not overflow. The last sum stops at 2147483647.
    const Case cases[] = {
        {"working town hall", {{20102, 2, 2500, 2400}}, 0, 2500, 2400},
        {"storage under upgrade keeps its capacity", {{20403, 1, 3000, 6000}}, 1, 3000, 6000},
        {"first construction adds none", {{20401, 1, 1500, 1500}}, 1, 0, 0},
        {"producers add none", {{20502, 2, 1000, 1000}, {20502, 1, 1000, 1000}}, 1, 0, 0},
        {"an id without a row adds none", {{70001, 2, 100, 100}}, 0, 0, 0},
        {"placed but not bought", {{20201, -1, 100, 100}}, 0, 0, 0},
        {"an id with no level below", {{INT_MIN, 1, 100, 100}}, 1, 0, 0},
        {"all together",
         {{20102, 2, 2500, 2500}, {20403, 1, 3000, 0}, {20401, 1, 1500, 0}, {20501, 2, 500, 0}, {30101, 2, 0, 0}},
         2, 5500, 2500},
        {"sums beyond 32 bits", {{20102, 2, 2147483647, 0}, {20102, 2, 2147483647, 0}}, 0, 2147483647, 0},
    };
    for (const Case& c : cases) {
        const fort::BaseTotals totals = fort::countBaseTotals(records(c.base), table);
        EXPECT_EQ(totals.busyWorkers, c.busy) << c.what;
        EXPECT_EQ(totals.maxGold, c.gold) << c.what;
        EXPECT_EQ(totals.maxOil, c.oil) << c.what;
    }
}

TEST(BaseCount, BuildingsInLimitSlots) {
    struct Case {
        const char* what;
        std::vector<Record> base;
        int townhall;
        // Slot 0 is set apart: it holds the town hall's level and not a count. A town hall on its
        // way to 5 still counts as 4.
        std::vector<std::pair<int, int>> slots;  // slot, count
        int lab;
    };
    const Case cases[] = {
        {"town hall under upgrade to 5 counts as 4", {{20105, 1}}, 4, {}, 0},
        {"working town hall", {{20104, 2}}, 4, {}, 0},
        {"no town hall", {{20301, 2}}, 0, {{5, 1}}, 0},
        {"placed but not bought is left out, under construction counts",
         {{30101, -1}, {30101, 1}, {30102, 2}}, 0, {{2, 2}}, 0},
        {"laboratory", {{30303, 2}}, 0, {{16, 1}}, 3},
        {"walls, decorations and obstacles", {{10301, 2}, {10302, 2}, {63001, 2}, {90001, 2}}, 0, {{9, 2}, {51, 1}}, 0},
    };
    for (const Case& c : cases) {
        const fort::BuildCount count = fort::countBuildings(records(c.base));
        // Starts with every slot at zero, so a building counted in a slot the case does not list
        // fails the comparison too.
        fort::BuildSlots expected{};
        expected[0] = c.townhall;
        for (const auto& [slot, n] : c.slots) {
            expected[slot] = n;
        }
        EXPECT_EQ(count.slots, expected) << c.what;
        EXPECT_EQ(count.labLevel, c.lab) << c.what;
    }
}

}  // namespace
