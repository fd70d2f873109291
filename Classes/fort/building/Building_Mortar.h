#pragma once

#include "fort/building/Building_Attack.h"

namespace fort {

// A splash shooter.
class Building_Mortar : public Building_Attack {
public:
    Building_Mortar(BuildingScene* scene, const BuildingInfo& info);
};

}  // namespace fort
