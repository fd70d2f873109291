#pragma once

#include "fort/building/Building.h"

namespace fort {

// The barracks, and the laboratory, which is drawn the same way.
class Building_Barrack : public Building {
public:
    Building_Barrack(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
