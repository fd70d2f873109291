#include "fort/building/Building_Storage.h"

namespace fort {

Building_Storage::Building_Storage(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kStorage;
}

}  // namespace fort
