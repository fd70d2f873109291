#include "fort/building/Building_Tower.h"

namespace fort {

Building_Tower::Building_Tower(PlayerScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kTower;
}

}  // namespace fort
