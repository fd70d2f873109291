#pragma once

#include "fort/building/Building.h"

namespace fort {

// A defensive building that shoots at attackers in range; the base of the cannon, mortar and tower.
class Building_Attack : public Building {
public:
    Building_Attack(PlayerScene* scene, const BuildingInfo& info);
};

}  // namespace fort
