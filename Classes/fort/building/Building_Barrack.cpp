#include "fort/building/Building_Barrack.h"

namespace fort {

Building_Barrack::Building_Barrack(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kBarrack;
}

}  // namespace fort
