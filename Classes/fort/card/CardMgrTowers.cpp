// The levels of the hero towers that strengthen stationed heroes.
#include "engine/base/Log.h"
#include "fort/card/CardMgr.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"

namespace fort {

namespace {

// Both callbacks below share this helper and differ only in the array they pass. A building that
// is not a hero tower, or whose station index is negative, leaves the levels as they were.
void noteTowerLevel(std::array<int, CardMgr::kHeroSlots>& levels, const UserBuildingInfo& building) {
    if (!building_id::isHeroTower(building.bid) || building.stationIndex < 0) {
        return;
    }
    // The subscript below does no bounds check of its own, so an index at or past the slot count
    // has to stop here.
    if (building.stationIndex >= CardMgr::kHeroSlots) {
        engine::logWarning("hero tower for slot %d ignored: there are %d slots", building.stationIndex,
                           CardMgr::kHeroSlots);
        return;
    }
    // A second tower with the same index overwrites the first, so the last one reported counts.
    levels[static_cast<std::size_t>(building.stationIndex)] = building_id::levelOf(building.bid);
}

}  // namespace

void CardMgr::onBuilding(const UserBuildingInfo& building) {
    noteTowerLevel(m_towerLevels, building);
}

void CardMgr::onOtherBuilding(const UserBuildingInfo& building) {
    noteTowerLevel(m_otherTowerLevels, building);
}

}  // namespace fort
