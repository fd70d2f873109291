#include "fort/building/Building_NormalEx.h"

namespace fort {

Building_NormalEx::Building_NormalEx(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kNormalEx;
}

}  // namespace fort
