#pragma once

#include "fort/building/Building.h"

namespace fort {

// One wall piece.
class Building_Wall : public Building {
public:
    Building_Wall(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
