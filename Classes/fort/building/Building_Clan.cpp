#include "fort/building/Building_Clan.h"

namespace fort {

Building_Clan::Building_Clan(PlayerScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kClan;
}

}  // namespace fort
