/*
 * Adds up a base's building records: running jobs and storage capacities in one pass, buildings
 * per limit slot in another. Neither function changes a record or keeps anything between calls, so
 * each result reflects only the records passed in.
 */
#include "fort/state/BaseCount.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingMgr.h"

namespace fort {

namespace {

constexpr int kStateBusy = 1;
constexpr int kStateWorking = 2;
constexpr int kStatePlaced = -1;

// Sums are kept in 64 bits and pinned to the int range only at the end, so large capacities cannot
// wrap negative.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

BaseTotals countBaseTotals(const BuildingRecords& records, const BuildingMgr& table) {
    std::int64_t busy = 0;
    std::int64_t gold = 0;
    std::int64_t oil = 0;
    for (const auto& record : records) {
        if (record->state == kStateBusy) {
            ++busy;
        }
        // Tested after the busy count, so a producer with a job running still occupies a worker.
        if (building_id::isProducer(record->bid)) {
            continue;
        }
        const bool working = record->state == kStateWorking;
        // Subtracting 1 from INT_MIN below would overflow.
        if (!working && record->bid == INT_MIN) {
            continue;  // no level below
        }
        // A record with a job running already carries the target level's id, so the level it still
        // has is one id lower.
        if (table.getBuildingInfo(working ? record->bid : record->bid - 1)) {
            gold += record->maxstoregold;
            oil += record->maxstoreoil;
        }
    }
    return {clampToInt(busy), clampToInt(gold), clampToInt(oil)};
}

BuildCount countBuildings(const BuildingRecords& records, const UserBuildingInfo* except) {
    BuildCount count;
    for (const auto& record : records) {
        if (record->state == kStatePlaced || record.get() == except) {
            continue;
        }
        const int kind = building_id::kindOf(record->bid);
        const int level = building_id::levelOf(record->bid);
        const int slot = slotOfKind(kind);
        if (slot >= 0) {
            ++count.slots[static_cast<std::size_t>(slot)];
        }
        if (kind == building_id::kLaboratory) {
            count.labLevel = level;
        }
        if (kind == building_id::kTownHall) {
            ++count.townhalls;
        }
        if (kind == building_id::kTownHall && record->state == kStateWorking) {
            // An upgrade from level 4 to 5 already has the id of level 5 and reports 4 here; a
            // first construction reports 0.
            count.slots[BuildSlot::kTownhallLevel] = level;
        } else if (kind == building_id::kTownHall && record->state == kStateBusy) {
            count.slots[BuildSlot::kTownhallLevel] = level - 1;
        }
    }
    return count;
}

}  // namespace fort
