#pragma once

#include "fort/building/Building.h"

namespace fort {

// A producer whose second layer loops all the time outside battles.
class Building_Resource2 : public Building {
public:
    Building_Resource2(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
