/*
 * Checks that the building table makes an object of the right class for each building type. A
 * table with one row per case is loaded first, then each id is built and its exact class, kind and
 * starting fields are compared. The buildings get no scene and are not initialised, so only what
 * newBuilding itself sets is seen.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include <string>
#include <typeinfo>

#include "../table/TableText.h"
#include "fort/building/Building_Attack.h"
#include "fort/building/Building_Barrack.h"
#include "fort/building/Building_Cannon.h"
#include "fort/building/Building_Clan.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/building/Building_Mortar.h"
#include "fort/building/Building_Normal.h"
#include "fort/building/Building_NormalEx.h"
#include "fort/building/Building_Resource.h"
#include "fort/building/Building_Resource2.h"
#include "fort/building/Building_Storage.h"
#include "fort/building/Building_Tower.h"
#include "fort/building/Building_Trap.h"
#include "fort/building/Building_Wall.h"
#include "fort/table/BuildingMgr.h"

namespace {

using table_test::buildText;
using table_test::loadText;

TEST(BuildingFactory, PicksTheClassByBuildingType) {
    struct Case {
        int type;
        // Held by reference because a type_info cannot be copied.
        const std::type_info& klass;
        int kind;
        bool attacks;
    };
    // Type and kind are not the same number throughout: type 8 has kind 1, and type 13 has kind
    // 12. Types outside 1 to 13 fall back to the normal building with kind 0.
    const Case cases[] = {
        {1, typeid(fort::Building_Resource), 1, false},  {2, typeid(fort::Building_Barrack), 2, false},
        {3, typeid(fort::Building_Cannon), 3, true},     {4, typeid(fort::Building_Storage), 4, false},
        {5, typeid(fort::Building_Wall), 5, false},      {6, typeid(fort::Building_Tower), 6, true},
        {7, typeid(fort::Building_Attack), 7, true},     {8, typeid(fort::Building_Resource2), 1, false},
        {9, typeid(fort::Building_Trap), 9, false},      {10, typeid(fort::Building_NormalEx), 10, false},
        {11, typeid(fort::Building_Mortar), 11, true},   {12, typeid(fort::Building_Clan), 12, false},
        {13, typeid(fort::Building_HeroTower), 12, false}, {0, typeid(fort::Building_Normal), 0, false},
        {14, typeid(fort::Building_Normal), 0, false},   {-3, typeid(fort::Building_Normal), 0, false},
    };
    fort::BuildingMgr table;
    std::vector<table_test::Row> rows;
    for (const Case& c : cases) {
        // Gives each type an id of its own, also the negative one: type -3 becomes 50701 and type
        // 14 becomes 52401. The loop below works the id out the same way, so the two formulas must
        // stay equal.
        rows.push_back({{"ID", std::to_string(50000 + (c.type + 10) * 100 + 1)}, {"BuildingType", std::to_string(c.type)}});
    }
    loadText(table, buildText(rows));

    for (const Case& c : cases) {
        const int id = 50000 + (c.type + 10) * 100 + 1;
        const engine::RefPtr<fort::Building> building = table.newBuilding(id, nullptr);
        ASSERT_TRUE(building) << c.type;
        // typeid on a reference to the object gives the class it was made as, not the declared
        // base class.
        const fort::Building& object = *building;
        EXPECT_EQ(typeid(object), c.klass) << c.type;
        EXPECT_EQ(building->kind, c.kind) << c.type;
        EXPECT_EQ(building->isAttackBuilding(), c.attacks) << c.type;
        EXPECT_EQ(building->buildingId, id);
        EXPECT_EQ(building->buildInfo, table.getBuildingInfo(id));
        EXPECT_EQ(building->record, nullptr);
        EXPECT_EQ(building->harvestSecs, -1);
    }
    // No case leads to 50001, so the table has no row for it and gives back an empty pointer.
    EXPECT_FALSE(table.newBuilding(50001, nullptr));
}

}  // namespace
