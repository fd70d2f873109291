#pragma once

#include "fort/building/Building_Attack.h"

namespace fort {

// A tower manned by units that shoot from it.
class Building_Tower : public Building_Attack {
public:
    Building_Tower(BuildingScene* scene, const BuildingInfo& info);
};

}  // namespace fort
