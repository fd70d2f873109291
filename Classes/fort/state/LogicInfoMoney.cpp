/*
 * Keeps the player's gold, oil and gems and the prices paid in gems. Gold and oil exist twice, as
 * amounts spread over the building records and as a total in m_myInfo, and a change goes to both;
 * gems are a total only. Harvests and gem purchases change the local state first and then tell the
 * server. The capacities that limit the totals come from refurbishBaseInfo, which counts them from
 * the records, so it has to run after a change to the buildings.
 */
#include "fort/state/LogicInfo.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "fort/building/Building.h"
#include "fort/building/BuildingSelection.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/BaseCount.h"
#include "fort/state/ConstructionRules.h"
#include "fort/state/MoneyRules.h"
#include "fort/state/StorageSpread.h"
#include "fort/table/BuildingMgr.h"

namespace fort {

namespace {

constexpr int kMessageGemsShort = -2;
constexpr int kStateWorking = 2;
constexpr int kStatePlaced = -1;

}  // namespace

void LogicInfo::refreshRecord(UserBuildingInfo& record) const {
    // During an attack the objects are not redrawn, though the amounts in the records still
    // change.
    if (record.building && !isAttackMode()) {
        record.building->onRefurbish();
    }
}

// A negative amount spends. No notification is sent from here, so callers that go past chgMoney
// have to send MoneyChanged themselves.
void LogicInfo::chgGold(int amount) {
    if (amount == 0) {
        return;
    }
    spreadOverRecords(m_myBuildings, goldFields(), amount, [this](UserBuildingInfo& record) { refreshRecord(record); });
    m_myInfo.gold = changedTotal(m_myInfo.gold, amount, m_myInfo.maxGold);
}

void LogicInfo::chgOil(int amount) {
    if (amount == 0) {
        return;
    }
    spreadOverRecords(m_myBuildings, oilFields(), amount, [this](UserBuildingInfo& record) { refreshRecord(record); });
    m_myInfo.oil = changedTotal(m_myInfo.oil, amount, m_myInfo.maxOil);
}

void LogicInfo::chgGem(int amount) {
    m_myInfo.gem = changedGems(m_myInfo.gem, amount);
}

void LogicInfo::chgMoney(int moneyCode, int amount) {
    switch (moneyCode) {
        case MoneyCode::Gem:
            chgGem(amount);
            break;
        case MoneyCode::Gold:
            chgGold(amount);
            break;
        case MoneyCode::Oil:
            chgOil(amount);
            break;
        default:
            break;
    }
    // Sent for an unknown money code too, although nothing has changed then.
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
}

int LogicInfo::getMoney(int moneyCode) const {
    switch (moneyCode) {
        case MoneyCode::Gem:
            return m_myInfo.gem;
        case MoneyCode::Gold:
            return m_myInfo.gold;
        case MoneyCode::Oil:
            return m_myInfo.oil;
        default:
            return 0;
    }
}

bool LogicInfo::hasFreeWorker() const {
    return m_myInfo.busyWorkers < m_myInfo.workers;
}

bool LogicInfo::isGoldFull(int amount) const {
    // Reaching the capacity already counts as full: 900 in store plus 100 against a limit of 1000
    // is true. The sum is 64-bit so that it cannot overflow.
    return static_cast<std::int64_t>(m_myInfo.gold) + amount >= m_myInfo.maxGold;
}

bool LogicInfo::isOilFull(int amount) const {
    return static_cast<std::int64_t>(m_myInfo.oil) + amount >= m_myInfo.maxOil;
}

void LogicInfo::harvest(Building* building) {
    if (!building || journalWaits("harvest")) {
        return;
    }
    if (building->hasNewRes()) {
        collect(*building);
    }
    // The selection is refreshed even when there was nothing to collect.
    if (m_buildingSelection && m_buildingSelection->getCurBuilding() == building) {
        m_buildingSelection->onBuildingSelect(true, building->record);
    }
}

void LogicInfo::collect(Building& building) {
    const BuildingInfo& info = building.getBuildingInfo();
    const int money = info.producesResource;
    if (money != MoneyCode::Gold && money != MoneyCode::Oil) {
        return;
    }
    // Checked before any money is credited, since the request below takes its position from the
    // record; otherwise the player would gain an amount the server never hears of.
    if (!building.record) {
        engine::logWarning("harvest of building %d refused: it shows no record", building.buildingId);
        return;
    }
    chgMoney(money, harvestAmount(building.harvestSecs, info.resourcePerHour, info.capacityOf(money)));
    HttpClient::getSingleton().harvest(building.record->x, building.record->y, building.harvestSecs);
    building.record->currestime = 0;
}

// Returns 1 when bought and 0 when refused. payGems has already taken the gems once it returns
// true, so the gold must follow without another way out.
int LogicInfo::getGoldEx(int gems) {
    if (!payGems(gems)) {
        return 0;
    }
    chgGold(countGem2Other(gems));
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
    HttpClient::getSingleton().getGold(gems);
    return 1;
}

int LogicInfo::getOilEx(int gems) {
    if (!payGems(gems)) {
        return 0;
    }
    chgOil(countGem2Other(gems));
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
    HttpClient::getSingleton().getOil(gems);
    return 1;
}

bool LogicInfo::payGems(int gems) {
    // A negative count would pass the balance check below and add gems when subtracted. Zero is
    // let through.
    if (gems < 0) {
        engine::logWarning("purchase with %d gems refused", gems);
        return false;
    }
    if (m_myInfo.gem < gems) {
        showMessageBox(kMessageGemsShort, "", -1);
        return false;
    }
    m_myInfo.gem -= gems;
    return true;
}

int LogicInfo::countGem2Other(int gems) {
    // The namespace is needed: without it the name would find this member first and the call would
    // recurse without end.
    return fort::countGem2Other(gems);
}

int LogicInfo::countOther2Gem(int amount) {
    return fort::countOther2Gem(amount);
}

// Finds the running job that ends first; on a tie the earlier record stays. The price is written
// to gems only when a building is returned, so the caller must not read it after null.
Building* LogicInfo::countFastBuildingGem(int& gems) const {
    Building* soonest = nullptr;
    for (const auto& record : m_myBuildings) {
        // Working and merely placed records have no job to finish, and a record without an object
        // has no countdown to compare.
        if (record->state == kStateWorking || record->state == kStatePlaced || !record->building) {
            continue;
        }
        if (!soonest || record->building->remainSecs < soonest->remainSecs) {
            soonest = record->building;
        }
    }
    if (!soonest || soonest->remainSecs < 1) {
        return nullptr;
    }
    gems = gemsForSeconds(soonest->remainSecs);
    return soonest;
}

int LogicInfo::countCurBuildingGem() const {
    const Building* const selected = m_buildingSelection ? m_buildingSelection->getCurBuilding() : nullptr;
    return selected ? gemsForSeconds(selected->remainSecs) : 0;
}

int LogicInfo::getFindGold() const {
    return findGoldPrice(m_myTownhallLevel);
}

void LogicInfo::refurbishBaseInfo() {
    // Counted afresh from all records instead of adjusted, so repeated calls do not add up.
    const BaseTotals totals = countBaseTotals(m_myBuildings, BuildingMgr::getSingleton());
    m_myInfo.busyWorkers = totals.busyWorkers;
    m_myInfo.maxGold = totals.maxGold;
    m_myInfo.maxOil = totals.maxOil;
    onRefurbishTownhall();
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::MoneyChanged);
}

}  // namespace fort
