#include "fort/building/Building_Trap.h"

namespace fort {

Building_Trap::Building_Trap(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kTrap;
}

}  // namespace fort
