// The army's share of the building records: barracks and troop housings are
// numbered as their records arrive, and a completed level sets the capacity
// of the queue or housing it stands for.
#include <algorithm>

#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

void LogicInfo::onArmyBuildingAdded(UserBuildingInfo& record, const BuildingInfo& row) {
    // The map's current size becomes the new number, so with two barracks known the next one gets
    // 2. It has to be read before onAddBarrack or onAddTroophousing is called with it. A building
    // of neither kind gets -1 in both fields.
    record.barrackIndex = building_id::isBarracks(record.bid) ? static_cast<int>(m_barracks.size()) : -1;
    record.troophousingIndex =
        building_id::isTroopHousing(record.bid) ? static_cast<int>(m_troophousings.size()) : -1;
    if (record.barrackIndex >= 0) {
        onAddBarrack(record.barrackIndex, row);
    } else if (record.troophousingIndex >= 0) {
        onAddTroophousing(record.troophousingIndex, row.housingSpace);
    }
}

void LogicInfo::onArmyBuildingComplete(UserBuildingInfo& record, const BuildingInfo& row) {
    if (building_id::isTroopHousing(record.bid)) {
        m_housingFull = 0;
        const auto housing = m_troophousings.find(record.troophousingIndex);
        // A record whose number is not in the map changes no capacity, but the soldier counts are
        // still refreshed.
        if (housing != m_troophousings.end()) {
            housing->second.capacity = row.housingSpace;
        }
        refurbishSoldierNums();
    } else if (building_id::isBarracks(record.bid)) {
        // The player's barracks level is the highest completed one, so finishing level 3 while
        // another stands at 5 leaves 5.
        m_myInfo.barrackLevel = std::max(m_myInfo.barrackLevel, building_id::levelOf(record.bid));
        if (BarrackInfo* const queue = getBarrackInfo(record.barrackIndex)) {
            queue->capacity = row.housingSpace;
        }
        refurbishSoldierNums();
    }
}

void LogicInfo::onArmyOtherBuilding(UserBuildingInfo& record, const BuildingInfo& row) {
    // Opponent's barracks get no queue here; only housings are numbered.
    if (!building_id::isTroopHousing(record.bid)) {
        record.troophousingIndex = -1;
        return;
    }
    record.troophousingIndex = static_cast<int>(m_otherTroophousings.size());
    onAddOtherTroophousing(record.troophousingIndex, row.housingSpace);
}

}  // namespace fort
