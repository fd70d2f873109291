#pragma once

#include "fort/building/Building.h"

namespace fort {

// A gold or grain producer that plays its work animation now and then.
class Building_Resource : public Building {
public:
    Building_Resource(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
