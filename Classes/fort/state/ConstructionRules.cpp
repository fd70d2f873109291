/*
 * Works out prices, shortages and build-time text, and applies table rows to single building
 * records, without touching player state. turnToLevel starts a level: production switches at once,
 * but storage capacity is taken only if the level needs no time. returnToLevel undoes such a
 * start, and takeRecord and dropRecord end a record's place in its owning list.
 */
#include "fort/state/ConstructionRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/MoneyCode.h"

namespace fort {
namespace construction {

int shortageOf(const Price& price, int have, int& missing) {
    missing = 0;
    if (have >= price.amount) {
        return 1;
    }
    // A negative balance counts as 0, so missing never exceeds the price. With a price of 500 gold
    // (code 1) and 200 in hand, missing is 300 and the result is -3.
    missing = price.amount - std::max(have, 0);
    return -price.moneyCode - 2;
}

int workerHutPrice(int firstHutCost, int workers) {
    const std::int64_t price = static_cast<std::int64_t>(firstHutCost) * workers;
    return static_cast<int>(std::clamp<std::int64_t>(price, 0, INT_MAX));
}

void takeCapacities(UserBuildingInfo& record, const BuildingInfo& row) {
    // Gold mines and grain fields keep no storage capacity of their own.
    if (building_id::isProducer(record.bid)) {
        return;
    }
    record.maxstoregold = row.capacityOf(MoneyCode::Gold);
    record.maxstoreoil = row.capacityOf(MoneyCode::Oil);
}

void takeProduction(UserBuildingInfo& record, const BuildingInfo& row) {
    const int produced = row.producesResource;
    const bool producer = produced == MoneyCode::Gold || produced == MoneyCode::Oil;
    // Levels that produce neither gold nor oil get 0, which also clears a value left from before.
    record.maxres = producer ? row.capacityOf(produced) : 0;
    record.currestime = 0;
    record.timeres = row.resourcePerHour;
}

bool turnToLevel(UserBuildingInfo& record, const BuildingInfo& next, int now) {
    record.bid = next.id;
    record.lasttime = next.buildSeconds();
    record.curtime = now;
    // A timed level keeps the old storage capacities while its job runs, so the building goes on
    // holding what it held.
    const bool instant = record.lasttime == 0;
    record.state = instant ? kRecordWorking : kRecordBuilding;
    if (instant) {
        takeCapacities(record, next);
    }
    takeProduction(record, next);
    return instant;
}

// Capacities are left alone: a timed turnToLevel never replaced them, so they still belong to the
// previous level.
void returnToLevel(UserBuildingInfo& record, const BuildingInfo& previous, int now) {
    record.bid = previous.id;
    record.lasttime = 0;
    record.curtime = now;
    record.state = kRecordWorking;
    takeProduction(record, previous);
}

std::string buildTimeText(int days, int hours, int minutes) {
    char text[32];
    // Only the largest non-zero unit is shown: 1 day 5 hours reads as 1天.
    if (days > 0) {
        std::snprintf(text, sizeof text, "%d天", days);
    } else if (hours > 0) {
        std::snprintf(text, sizeof text, "%d小时", hours);
    } else if (minutes > 0) {
        std::snprintf(text, sizeof text, "%d分", minutes);
    } else {
        return "无需时间";
    }
    return text;
}

std::unique_ptr<UserBuildingInfo> takeRecord(std::vector<std::unique_ptr<UserBuildingInfo>>& records,
                                             const UserBuildingInfo* record) {
    // Compares addresses only, so the pointer passed in is not dereferenced.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [record](const std::unique_ptr<UserBuildingInfo>& held) { return held.get() == record; });
    if (found == records.end()) {
        return nullptr;
    }
    // Ownership moves out before the erase, which would otherwise delete the record; its address
    // stays the same for others pointing at it.
    std::unique_ptr<UserBuildingInfo> taken = std::move(*found);
    records.erase(found);
    return taken;
}

void dropRecord(std::vector<std::unique_ptr<UserBuildingInfo>>& records, const UserBuildingInfo* record) {
    // The returned owner is discarded, which deletes the record here; pointers to it must not be
    // used afterwards.
    takeRecord(records, record);
}

}  // namespace construction
}  // namespace fort
