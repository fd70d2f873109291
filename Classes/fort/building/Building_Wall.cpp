#include "fort/building/Building_Wall.h"

namespace fort {

Building_Wall::Building_Wall(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kWall;
}

}  // namespace fort
