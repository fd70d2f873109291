#pragma once

#include <cstdint>

namespace fort {

class Building;

// A building as the server keeps it. Fields that travel carry their wire key
// as their name; tiles are 0-based here and 1-based on the wire.
struct UserBuildingInfo {
    int bid = 0;  // kind x 100 + level (fort/table/BuildingIds.h)
    int x = 0;    // tile of the building's origin
    int y = 0;
    int state = 0;      // 1 a job runs (construction, upgrade, removal), 2 working, -1 placed but not bought
    int curtime = 0;    // start of the running job
    int lasttime = 0;   // seconds the job has left at curtime
    int maxres = 0;     // what a producer can hold
    int currestime = 0; // seconds of uncollected production
    int timeres = 0;    // production per hour
    int barrackIndex = -1;
    int troophousingIndex = -1;
    int stationIndex = -1;  // hero slot of a hero building
    int maxstoregold = 0;   // storage the building adds
    int maxstoreoil = 0;
    int storegold = 0;      // stored; for the opponent what can be looted
    int storeoil = 0;
    // Remaining loot of an opponent's building, and what its hits have
    // drained below one whole coin or grain so far: stored amount x lost hit
    // points not yet handed out, in units of 1 / the building's hit points.
    int lootGold = 0;
    int lootOil = 0;
    std::int64_t lootGoldRest = 0;
    std::int64_t lootOilRest = 0;
    // The map scene's object showing this record; not owned, null until the
    // scene creates it.
    Building* building = nullptr;
};

}  // namespace fort
