#pragma once

#include "fort/building/Building.h"

namespace fort {

// A gold or grain storage, drawn by how full it is.
class Building_Storage : public Building {
public:
    Building_Storage(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
