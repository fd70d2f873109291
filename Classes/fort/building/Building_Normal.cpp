#include "fort/building/Building_Normal.h"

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

Building_Normal::Building_Normal(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kNormal;
}

void Building_Normal::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
}

void Building_Normal::releaseFromScene() {
    Building::releaseFromScene();
}

void Building_Normal::init(int id, int x, int y) {
    Building::init(id, x, y);
}

bool Building_Normal::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return Building::countSceneBuildingPt(point, x, y);
}

void Building_Normal::reorder(int z) {
    Building::reorder(z);
}

void Building_Normal::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
}

int Building_Normal::getHeight() const {
    return Building::getHeight();
}

void Building_Normal::onBuildingEnd() {
    Building::onBuildingEnd();
}

void Building_Normal::setBeAttackMode() {
    Building::setBeAttackMode();
}

}  // namespace fort
