#include "fort/building/Building_Attack.h"

namespace fort {

Building_Attack::Building_Attack(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kAttack;
}

}  // namespace fort
