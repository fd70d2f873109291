#include "fort/building/Building.h"

#include "fort/state/MoneyRules.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

namespace {

constexpr int kHarvestWaitSeconds = 30;

}  // namespace

Building::Building(PlayerScene* scene, const BuildingInfo& info)
    : buildingId(info.id), buildInfo(&info), m_scene(scene) {}

bool Building::hasNewRes() const {
    return harvestSecs >= kHarvestWaitSeconds && producedOver(harvestSecs, buildInfo->resourcePerHour) > 0;
}

int Building::countRes() const {
    return harvestAmount(harvestSecs, buildInfo->resourcePerHour,
                         buildInfo->capacityOf(buildInfo->producesResource));
}

bool Building::isAttackBuilding() const {
    return kind == kCannon || kind == kTower || kind == kAttack || kind == kMortar;
}

bool Building::isResourceBuilding() const {
    const int idKind = buildingId / 100;
    return idKind == 203 || idKind == 204 || idKind == 205 || idKind == 206;
}

bool Building::canMove() const {
    return buildingId < 90000 || buildingId > 99999;
}

}  // namespace fort
