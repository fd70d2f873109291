#pragma once

#include "fort/building/Building.h"

namespace fort {

// A building of one sprite named exactly by its row, without shadow.
class Building_NormalEx : public Building {
public:
    Building_NormalEx(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
