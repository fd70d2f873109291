#pragma once

#include "fort/building/Building.h"

namespace fort {

// The hero building: one per hero slot, holding the hero stationed in it.
class Building_HeroTower : public Building {
public:
    Building_HeroTower(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
