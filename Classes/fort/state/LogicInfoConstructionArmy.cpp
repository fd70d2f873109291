// The army's share of construction.
// TEMPORARY: the housing and queue capacities wait for the army's records
// (barracks and troop housings in the player state); until they land only
// the levels and flags kept here change.
#include <algorithm>

#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

void LogicInfo::onArmyBuildingComplete(UserBuildingInfo& record, const BuildingInfo& row) {
    (void)row;
    const int kind = record.bid / 100;
    if (kind == 301) {
        m_housingFull = 0;
    } else if (kind == 302) {
        m_myInfo.barrackLevel = std::max(m_myInfo.barrackLevel, record.bid % 100);
    }
}

void LogicInfo::onArmyOtherBuilding(UserBuildingInfo& record, const BuildingInfo& row) {
    (void)row;
    if (record.bid / 100 != 301) {
        record.troophousingIndex = -1;
    }
}

}  // namespace fort
