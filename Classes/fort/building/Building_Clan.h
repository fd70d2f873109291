#pragma once

#include "fort/building/Building.h"

namespace fort {

// The clan castle.
class Building_Clan : public Building {
public:
    Building_Clan(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
