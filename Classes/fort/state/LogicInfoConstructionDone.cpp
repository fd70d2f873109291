// Jobs that end: by their countdown or at once for gems, the bookkeeping of a
// completed level, and the opponent's records prepared for a battle.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/building/BuildingSelection.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/ConstructionRules.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/MoneyRules.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/MoneyCode.h"
#include "fort/task/TaskMgr.h"

namespace fort {

namespace {

using namespace construction;

constexpr const char* kBuiltSound = "building_uplevel.mp3";
constexpr int kGemsShortMessage = -2;

// Completes a running job on the record and its object.
void completeJob(UserBuildingInfo& record, Building& building, const BuildingInfo& row) {
    // Both clocks on the record and the object's uncollected seconds go back to zero, so
    // production counts from the completion and not from the start of the job.
    record.state = kRecordWorking;
    record.lasttime = 0;
    record.currestime = 0;
    building.harvestSecs = 0;
    takeCapacities(record, row);
    building.setTime(0, 0, false);
    building.onRefurbish();
}

// Half the producer's uncollected output, within its capacity.
int producerLoot(const UserBuildingInfo& record, const BuildingInfo& row) {
    const int capacity = row.capacityOf(row.producesResource);
    int produced = producedOver(record.currestime, row.resourcePerHour);
    // A negative amount is treated like one above the capacity: both count as a full store. With a
    // capacity of 1000, an output of 1500 gives 500 loot and an output of 300 gives 150.
    if (produced > capacity || produced < 0) {
        produced = capacity;
    }
    return produced / 2;
}

int clampedSum(int total, int amount) {
    // The sum is formed in 64 bits, so two large ints cannot overflow before the clamp; a negative
    // sum becomes 0.
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

}  // namespace

// The free ending: the server is told only the position, with 0 as the last argument. A missing
// object, record or table row ends the call before anything has changed.
void LogicInfo::finishBuilding(Building* building) {
    UserBuildingInfo* const record = building ? building->record : nullptr;
    const BuildingInfo* const row = building ? BuildingMgr::getSingleton().getBuildingInfo(building->buildingId) : nullptr;
    if (!record || !row) {
        return;
    }
    completeJob(*record, *building, *row);
    HttpClient::getSingleton().updateBuilding(record->x, record->y, 0);
    onJobDone(*building, *record, false);
}

// Returns 1 when the job was finished and paid, and 0 when nothing was changed, be it for missing
// data, a waiting journal or too few gems.
int LogicInfo::fastBuilding(Building* building) {
    UserBuildingInfo* const record = building ? building->record : nullptr;
    const BuildingInfo* const row = building ? BuildingMgr::getSingleton().getBuildingInfo(building->buildingId) : nullptr;
    if (!record || !row || journalWaits("finishing for gems")) {
        return 0;
    }
    // Kept before completeJob resets the countdown, since both the price and the request to the
    // server need the seconds that were left.
    const int seconds = building->remainSecs;
    const int gems = gemsForSeconds(seconds);
    if (m_myInfo.gem < gems) {
        // The box gets the shortfall, not the price: with 30 gems and a price of 50 it is given
        // "20".
        showMessageBox(kGemsShortMessage, std::to_string(gems - m_myInfo.gem), -1);
        return 0;
    }
    chgGem(-gems);
    completeJob(*record, *building, *row);
    HttpClient::getSingleton().fastBuilding(record->x, record->y, seconds);
    onJobDone(*building, *record, true);
    return 1;
}

// The common end of finishBuilding and fastBuilding. Both call it after completeJob, so the record
// is already in the working state when the totals are counted again.
void LogicInfo::onJobDone(Building& building, UserBuildingInfo& record, bool paidWithGems) {
    // The totals first, so that the completion's notification finds them new.
    refurbishBaseInfo();
    onBuildingComplete(record);
    // Only a selection that shows this very building is refreshed; another selected building is
    // left alone.
    if (m_buildingSelection && m_buildingSelection->getCurBuilding() == &building) {
        m_buildingSelection->onBuildingSelect(true, &record);
    }
    if (record.bid == m_guideBuildingId) {
        NotifyListenerMgr::getSingleton().onNotify(NotifyId::GuideBuildingBuilt);
    }
    TaskMgr& tasks = TaskMgr::getSingleton();
    if (paidWithGems) {
        tasks.onFastBuilding();
    }
    tasks.refresh();
    if (!building_id::isObstacle(building.buildingId)) {
        SoundMgr::getSingleton().playEffect(kBuiltSound);
    } else {
        // For an obstacle, completion means it is cleared away, so its position goes to the
        // removal and no building sound plays.
        onRemoveOtherOK(record.x, record.y);
    }
}

void LogicInfo::onBuildingComplete(UserBuildingInfo& record) {
    // The cards hear of the building even when the table has no row for it; experience, army,
    // workers and achievements need the row.
    CardMgr::getSingleton().onBuilding(record);
    const BuildingInfo* const row = BuildingMgr::getSingleton().getBuildingInfo(record.bid);
    if (!row) {
        return;
    }
    addExp(row->exp);
    onArmyBuildingComplete(record, *row);
    if (building_id::isWorkerHut(record.bid)) {
        ++m_myInfo.workers;
    }
    onAchievement_BuildingComplete(record.bid);
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
}

void LogicInfo::onAddOtherBuilding(UserBuildingInfo& record) {
    const BuildingInfo* const row = BuildingMgr::getSingleton().getBuildingInfo(record.bid);
    if (!row) {
        return;
    }
    // Comes first because producerLoot below works on the record's production data.
    takeProduction(record, *row);
    // The town hall's store is lootable whole, half a producer's output and a
    // quarter of a storage's; nothing else holds loot.
    if (building_id::isProducer(record.bid)) {
        const int loot = producerLoot(record, *row);
        (building_id::isKind(record.bid, building_id::kGoldMine) ? record.storegold : record.storeoil) = loot;
    } else if (building_id::isStorage(record.bid)) {
        // A storage holding 1000 gold offers 250; the division drops the remainder.
        record.storegold /= 4;
        record.storeoil /= 4;
    }
    // The reduced stores are both added to the opponent's totals and copied as the building's own
    // loot, so this must follow the reductions above. A building without loot has its stores
    // cleared.
    if (building_id::dropsLoot(record.bid)) {
        m_otherInfo.maxGold = clampedSum(m_otherInfo.maxGold, record.storegold);
        m_otherInfo.maxOil = clampedSum(m_otherInfo.maxOil, record.storeoil);
        record.lootGold = record.storegold;
        record.lootOil = record.storeoil;
    } else {
        record.storegold = record.storeoil = 0;
        record.lootGold = record.lootOil = 0;
    }
    record.lootGoldRest = record.lootOilRest = 0;
    if (building_id::isBarracks(record.bid)) {
        m_otherInfo.barrackLevel = std::max(m_otherInfo.barrackLevel, building_id::levelOf(record.bid));
    }
    onArmyOtherBuilding(record, *row);
    if (building_id::isHeroTower(record.bid)) {
        // Hero towers are numbered from the counter's present value in the order their records
        // arrive.
        record.stationIndex = m_heroBuildingCount++;
    }
}

}  // namespace fort
