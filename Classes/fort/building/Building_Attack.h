#pragma once

#include "fort/building/Building.h"

namespace fort {

// A defensive building that shoots at attackers in range; the base of the
// cannon, mortar and tower. Its behaviour comes with the defences.
class Building_Attack : public Building {
public:
    Building_Attack(BuildingScene* scene, const BuildingInfo& info);

    // Launches one shot at the current target.
    virtual void onStartAttack() {}
};

}  // namespace fort
