#pragma once

#include "fort/building/Building_Attack.h"

namespace fort {

// The shooting building with a turning barrel.
class Building_Cannon : public Building_Attack {
public:
    Building_Cannon(BuildingScene* scene, const BuildingInfo& info);
};

}  // namespace fort
