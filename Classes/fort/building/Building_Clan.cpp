#include "fort/building/Building_Clan.h"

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

Building_Clan::Building_Clan(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kClan;
}

void Building_Clan::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
}

void Building_Clan::releaseFromScene() {
    Building::releaseFromScene();
}

void Building_Clan::init(int id, int x, int y) {
    Building::init(id, x, y);
}

bool Building_Clan::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return Building::countSceneBuildingPt(point, x, y);
}

void Building_Clan::reorder(int z) {
    Building::reorder(z);
}

void Building_Clan::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
}

void Building_Clan::onUpdateTime() {
    Building::onUpdateTime();
}

void Building_Clan::onBuildingEnd() {
    Building::onBuildingEnd();
}

void Building_Clan::setBeAttackMode() {
    Building::setBeAttackMode();
}

}  // namespace fort
