#include "fort/building/Building_NormalEx.h"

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

Building_NormalEx::Building_NormalEx(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kNormalEx;
}

void Building_NormalEx::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
}

void Building_NormalEx::releaseFromScene() {
    Building::releaseFromScene();
}

void Building_NormalEx::init(int id, int x, int y) {
    Building::init(id, x, y);
}

bool Building_NormalEx::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return Building::countSceneBuildingPt(point, x, y);
}

void Building_NormalEx::reorder(int z) {
    Building::reorder(z);
}

void Building_NormalEx::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
}

int Building_NormalEx::getHeight() const {
    return Building::getHeight();
}

void Building_NormalEx::onBuildingEnd() {
    Building::onBuildingEnd();
}

void Building_NormalEx::setBeAttackMode() {
    Building::setBeAttackMode();
}

}  // namespace fort
