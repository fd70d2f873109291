/*
 * Checks what a building works out without a scene: how much a producer has to collect, and which
 * IDs count as resource buildings or as movable. Rows are written as text and loaded into a
 * BuildingMgr, which then makes the building with no player record, so the tests set the
 * collecting time by hand.
 */
#include <gtest/gtest.h>

#include <climits>

#include "../table/TableText.h"
#include "fort/table/BuildingMgr.h"

namespace {

using table_test::buildText;
using table_test::loadText;

TEST(Building, CollectsAfterThirtySecondsAndAWholeUnit) {
    struct Case {
        int seconds;
        int perHour;
        bool hasNew;
        int amount;  // capacity 500
    };
    // The amount is seconds * perHour / 3600, rounded down and held between 0 and the capacity: 36
    // s at 100 gives 1, and 36000 s gives 1000, cut to 500. hasNewRes also wants 30 s, so 29 s at
    // 3600 counts 29 but is not offered yet.
    const Case cases[] = {
        {-1, 3600, false, 0},         // not counting
        {29, 3600, false, 29},        // too soon
        {30, 100, false, 0},          // 30 s at 100 an hour is less than one
        {36, 100, true, 1},
        {7200, 100, true, 200},
        {36000, 100, true, 500},      // capped at the capacity
        {INT_MAX, INT_MAX, true, 500},  // the product needs 64 bits
        {3600, -100, false, 0},       // a negative rate offers nothing
    };
    for (const Case& c : cases) {
        fort::BuildingMgr table;
        loadText(table, buildText({{{"ID", "20501"}, {"BuildingType", "1"}, {"ProducesResource", "Gold"},
                                    {"ResourceMax", "500"}, {"ResourcePerHour", std::to_string(c.perHour)}}}));
        const auto mine = table.newBuilding(20501, nullptr);
        ASSERT_TRUE(mine);
        mine->harvestSecs = c.seconds;
        EXPECT_EQ(mine->hasNewRes(), c.hasNew) << c.seconds << " s at " << c.perHour;
        EXPECT_EQ(mine->countRes(), c.amount) << c.seconds << " s at " << c.perHour;
    }
}

TEST(Building, KindsOfIds) {
    struct Case {
        int id;
        bool resource;
        bool movable;
    };
    const Case cases[] = {
        {20101, false, true}, {20301, true, true},  {20401, true, true},  {20501, true, true},
        {20601, true, true},  {20701, false, true}, {89999, false, true}, {90000, false, false},
        {99999, false, false},
    };
    // The rows hold nothing but the ID, so the differing answers can only come from its range.
    std::vector<table_test::Row> rows;
    for (const Case& c : cases) {
        rows.push_back({{"ID", std::to_string(c.id)}});
    }
    fort::BuildingMgr table;
    loadText(table, buildText(rows));
    for (const Case& c : cases) {
        const auto building = table.newBuilding(c.id, nullptr);
        ASSERT_TRUE(building) << c.id;
        EXPECT_EQ(building->isResourceBuilding(), c.resource) << c.id;
        EXPECT_EQ(building->canMove(), c.movable) << c.id;
    }
}

}  // namespace
