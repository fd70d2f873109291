#include "fort/building/Building_Resource2.h"

namespace fort {

Building_Resource2::Building_Resource2(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kResource;
}

}  // namespace fort
