#pragma once

#include <array>
#include <string>

#include "fort/table/BuildingIds.h"
#include "fort/table/MoneyCode.h"

namespace fort {

// One row of "build.csv": one building kind at one level. Shared by every
// building of that id; owned by BuildingMgr for the life of the process.
struct BuildingInfo {
    int id = 0;  // kind x 100 + level
    std::string name;
    std::string resName;    // base name of the building's sprite frames
    int buildingType = 0;   // picks the building class
    int buildingWidth = 0;  // footprint side in logic tiles: twice the column
    int heightOff = 0;
    int buildTimeD = 0;
    int buildTimeH = 0;
    int buildTimeM = 0;
    int buildResource = MoneyCode::Gold;  // money code of the price
    int buildCost = 0;  // of building this level; of removing an obstacle
    int townHallLevel = 0;
    int maxStoredGold = 0;    // a gold producer's "ResourceMax"
    int maxStoredElixir = 0;  // a grain producer's "ResourceMax"
    int housingSpace = 0;     // troop housing; a barracks' queue
    int producesResource = MoneyCode::None;
    int resourcePerHour = 0;
    int hitpoints = 0;
    int regenTime = 0;
    int attackRange = 0;
    int attackSpeed = 0;
    int damage = 0;
    int airTargets = 0;
    int groundTargets = 0;
    int minAttackRange = 0;
    int unitProduction = 0;
    int exp = 0;  // player experience for completing this level
    int soldierTower = 0;
    int soldierNumsTower = 0;
    std::array<int, 3> soldierX{};
    std::array<int, 3> soldierY{};
    int frameNums = 0;
    bool aniLoop = false;
    int cannonFrameNums = 0;
    int cannonMainFrame = 0;
    std::array<std::string, 3> res;  // sprite sheets the building needs; empty = none

    int level() const { return building_id::levelOf(id); }
    int kind() const { return building_id::kindOf(id); }
    // Days, hours and minutes as seconds, within 0 .. INT_MAX.
    int buildSeconds() const;
    // The gold (1) or grain (2) capacity; 0 for any other money code.
    int capacityOf(int moneyCode) const;
};

}  // namespace fort
