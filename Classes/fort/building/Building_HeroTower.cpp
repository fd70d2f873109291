#include "fort/building/Building_HeroTower.h"

namespace fort {

Building_HeroTower::Building_HeroTower(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kClan;
}

}  // namespace fort
