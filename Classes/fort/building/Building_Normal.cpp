#include "fort/building/Building_Normal.h"

namespace fort {

Building_Normal::Building_Normal(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kNormal;
}

}  // namespace fort
