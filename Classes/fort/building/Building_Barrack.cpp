#include "fort/building/Building_Barrack.h"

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

Building_Barrack::Building_Barrack(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kBarrack;
}

void Building_Barrack::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
}

void Building_Barrack::onProc(int ms) {
    Building::onProc(ms);
}

void Building_Barrack::releaseFromScene() {
    Building::releaseFromScene();
}

void Building_Barrack::init(int id, int x, int y) {
    Building::init(id, x, y);
}

bool Building_Barrack::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return Building::countSceneBuildingPt(point, x, y);
}

void Building_Barrack::reorder(int z) {
    Building::reorder(z);
}

void Building_Barrack::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
}

void Building_Barrack::onUpdateTime() {
    Building::onUpdateTime();
}

void Building_Barrack::onBuildingEnd() {
    Building::onBuildingEnd();
}

void Building_Barrack::setBeAttackMode() {
    Building::setBeAttackMode();
}

}  // namespace fort

namespace fort {

int Building_Barrack::soldierInWork() const {
    return -1;
}

}  // namespace fort
