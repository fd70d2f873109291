#include "fort/building/Building_Cannon.h"

namespace fort {

Building_Cannon::Building_Cannon(PlayerScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kCannon;
}

}  // namespace fort
