#include "fort/building/Building_Mortar.h"

namespace fort {

Building_Mortar::Building_Mortar(PlayerScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kMortar;
}

}  // namespace fort
