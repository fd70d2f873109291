#pragma once

#include "fort/state/StorageSpread.h"
#include "fort/table/BuildSlots.h"

namespace fort {

class BuildingMgr;

// What the own building records add up to.
struct BaseTotals {
    int busyWorkers = 0;  // records with a job running
    int maxGold = 0;      // storage capacities
    int maxOil = 0;
};

// Busy workers and capacities. Producers add no capacity; a working record
// adds its own when the table has its row, a record with a job running adds
// it when the table has the row one level lower (an upgrade keeps what the
// building held; a first construction adds nothing).
BaseTotals countBaseTotals(const BuildingRecords& records, const BuildingMgr& table);

struct BuildCount {
    BuildSlots slots{};  // slot 0 the completed town-hall level; 2 to 68 per kind
    int labLevel = 0;
    int townhalls = 0;   // town halls, which have no slot: a base has one
};

// The building count in limit slots. Records placed but not bought are left
// out, and so is `except` (a building being bought); buildings with a job
// running count. A town hall being upgraded counts at the level it had.
BuildCount countBuildings(const BuildingRecords& records, const UserBuildingInfo* except = nullptr);

}  // namespace fort
