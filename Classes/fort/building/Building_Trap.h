#pragma once

#include "fort/building/Building.h"

namespace fort {

// A hidden trap that goes off once when an attacker comes near.
class Building_Trap : public Building {
public:
    Building_Trap(BuildingScene* scene, const BuildingInfo& info);
};

}  // namespace fort
