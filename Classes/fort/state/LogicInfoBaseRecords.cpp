// The bookkeeping of the own and the opponent's building records that the
// server's building messages need.
#include <climits>
#include <cstdint>

#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/state/ConstructionScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingMgr.h"
#include "fort/table/MoneyCode.h"

namespace fort {

namespace {

constexpr int kWorking = 2;

// A sum of two non-negative totals, kept within 32 bits.
int addClamped(int total, int amount) {
    // 2,000,000,000 + 500,000,000 gives 2,147,483,647 instead of wrapping to a negative total.
    const std::int64_t sum = static_cast<std::int64_t>(total) + amount;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace

// Adds the record to the running totals in m_myInfo, so it must run once per record: a second call
// would count its stores and workers again. An unknown bid changes nothing.
void LogicInfo::onAddBuilding(UserBuildingInfo& record) {
    const BuildingMgr& table = BuildingMgr::getSingleton();
    const BuildingInfo* const row = table.getBuildingInfo(record.bid);
    if (!row) {
        return;
    }
    const int produced = row->producesResource;
    const bool producer = produced == MoneyCode::Gold || produced == MoneyCode::Oil;
    record.maxres = producer ? row->capacityOf(produced) : 0;
    record.timeres = producer ? row->resourcePerHour : 0;
    if (building_id::isBarracks(record.bid)) {
        // Keeps the highest level among the barracks, whatever order they are added in.
        m_myInfo.barrackLevel = std::max(m_myInfo.barrackLevel, building_id::levelOf(record.bid));
    }
    if (building_id::isWorkerHut(record.bid) && record.state == kWorking) {
        ++m_myInfo.workers;
    }
    m_myInfo.gold = addClamped(m_myInfo.gold, record.storegold);
    m_myInfo.oil = addClamped(m_myInfo.oil, record.storeoil);
    // A producer's capacity is kept in its own maxres and must not raise the storage limits,
    // although its stored gold and oil were counted above.
    if (!building_id::isProducer(record.bid)) {
        if (record.state == kWorking) {
            m_myInfo.maxGold = addClamped(m_myInfo.maxGold, record.maxstoregold);
            m_myInfo.maxOil = addClamped(m_myInfo.maxOil, record.maxstoreoil);
        } else if (record.bid % 10 != 1) {
            // An upgrade under way: the level below has a row.
            if (table.getBuildingInfo(record.bid - 1)) {
                m_myInfo.maxGold = addClamped(m_myInfo.maxGold, row->capacityOf(MoneyCode::Gold));
                m_myInfo.maxOil = addClamped(m_myInfo.maxOil, row->capacityOf(MoneyCode::Oil));
            }
        }
    }
    if (building_id::isHeroTower(record.bid)) {
        // Hero towers are numbered from the running count in the order they are added.
        record.stationIndex = m_heroBuildingCount++;
    }
    onArmyBuildingAdded(record, *row);
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
}

void LogicInfo::clearMyScene() {
    // The scene's objects point at the records: they go first.
    if (m_constructionScene) {
        m_constructionScene->clearScene();
    }
    // The totals in m_myInfo and m_heroBuildingCount are left as they are, so records added
    // afterwards count on top of them.
    m_myBuildings.clear();
    m_pendingSpawns.clear();
}

void LogicInfo::clearOtherScene() {
    // The scene goes before the records here too, for the same reason as in clearMyScene.
    if (m_constructionScene) {
        m_constructionScene->clearScene();
    }
    m_otherBuildings.clear();
    m_otherTroophousings.clear();
    // The pending spawns are shared, so clearing either side drops them all.
    m_pendingSpawns.clear();
}

}  // namespace fort
