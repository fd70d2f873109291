#include "fort/building/Building_Resource.h"

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "lumen/atlas/MapFont2.h"
#include "ui/UIImgBMFont.h"


// TEMPORARY bodies: each kind is built next.

namespace fort {

Building_Resource::Building_Resource(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kResource;
}

void Building_Resource::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
}

void Building_Resource::onProc(int ms) {
    Building::onProc(ms);
}

void Building_Resource::releaseFromScene() {
    Building::releaseFromScene();
}

void Building_Resource::init(int id, int x, int y) {
    Building::init(id, x, y);
}

bool Building_Resource::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return Building::countSceneBuildingPt(point, x, y);
}

void Building_Resource::reorder(int z) {
    Building::reorder(z);
}

void Building_Resource::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
}

void Building_Resource::onBuildingEnd() {
    Building::onBuildingEnd();
}

void Building_Resource::setBeAttackMode() {
    Building::setBeAttackMode();
}

void Building_Resource::onBuilding(bool underConstruction) {
    Building::onBuilding(underConstruction);
}

}  // namespace fort
