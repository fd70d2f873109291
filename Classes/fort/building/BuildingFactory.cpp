/*
 * Turns a row of the building table into a live object of the matching class. makeBuilding picks
 * the class from the row's type number, the make template creates the object and settles its
 * reference count, and the images are loaded last, on the finished object. The caller still has to
 * call init before the building has a position or overlays.
 */
#include "fort/building/BuildingFactory.h"

#include "fort/building/Building_Attack.h"
#include "fort/building/Building_Barrack.h"
#include "fort/building/Building_Cannon.h"
#include "fort/building/Building_Clan.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/building/Building_Mortar.h"
#include "fort/building/Building_Normal.h"
#include "fort/building/Building_NormalEx.h"
#include "fort/building/Building_Resource.h"
#include "fort/building/Building_Resource2.h"
#include "fort/building/Building_Storage.h"
#include "fort/building/Building_Tower.h"
#include "fort/building/Building_Trap.h"
#include "fort/building/Building_Wall.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

namespace {

// The handle takes over the creator's reference.
template <class Kind>
engine::RefPtr<Building> make(BuildingScene* scene, const BuildingInfo& info) {
    // The new object starts with one reference and the handle adds a second, so release brings the
    // count back to one. Releasing before the handle exists would destroy the object.
    Kind* const building = new Kind(scene, info);
    engine::RefPtr<Building> held(building);
    building->release();
    return held;
}

engine::RefPtr<Building> makeOfType(BuildingScene* scene, const BuildingInfo& info) {
    // These are the table's type numbers, not Building::Kind: 8 and 13 have classes here but no
    // constant in that enum. A new type needs its own case, or it silently becomes a plain
    // building.
    switch (info.buildingType) {
        case 1: return make<Building_Resource>(scene, info);
        case 2: return make<Building_Barrack>(scene, info);
        case 3: return make<Building_Cannon>(scene, info);
        case 4: return make<Building_Storage>(scene, info);
        case 5: return make<Building_Wall>(scene, info);
        case 6: return make<Building_Tower>(scene, info);
        case 7: return make<Building_Attack>(scene, info);
        case 8: return make<Building_Resource2>(scene, info);
        case 9: return make<Building_Trap>(scene, info);
        case 10: return make<Building_NormalEx>(scene, info);
        case 11: return make<Building_Mortar>(scene, info);
        case 12: return make<Building_Clan>(scene, info);
        case 13: return make<Building_HeroTower>(scene, info);
        default: return make<Building_Normal>(scene, info);
    }
}

}  // namespace

engine::RefPtr<Building> makeBuilding(BuildingScene* scene, const BuildingInfo& info) {
    engine::RefPtr<Building> building = makeOfType(scene, info);
    // Called after construction because a virtual call from the base constructor would not reach
    // the kind's own override.
    building->onLoadRes();
    return building;
}

}  // namespace fort
