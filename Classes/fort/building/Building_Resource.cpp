#include "fort/building/Building_Resource.h"

namespace fort {

Building_Resource::Building_Resource(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kResource;
}

}  // namespace fort
