#include "fort/building/Building_Storage.h"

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

Building_Storage::Building_Storage(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kStorage;
}

Building_Storage::~Building_Storage() = default;

void Building_Storage::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
}

void Building_Storage::releaseFromScene() {
    Building::releaseFromScene();
}

void Building_Storage::init(int id, int x, int y) {
    Building::init(id, x, y);
}

bool Building_Storage::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return Building::countSceneBuildingPt(point, x, y);
}

void Building_Storage::reorder(int z) {
    Building::reorder(z);
}

void Building_Storage::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
}

void Building_Storage::onBuildingEnd() {
    Building::onBuildingEnd();
}

void Building_Storage::setBeAttackMode() {
    Building::setBeAttackMode();
}

void Building_Storage::onRefurbish() {
    Building::onRefurbish();
}

}  // namespace fort

namespace fort {

void Building_Storage::onChgStoreRes() {}

int Building_Storage::fillLevelOf(int stored, int capacity) {
    if (capacity <= 0) {
        return 0;
    }
    const double ratio = static_cast<double>(stored) / capacity;
    return ratio < 0.25 ? 0 : ratio < 0.5 ? 1 : ratio < 0.75 ? 2 : 3;
}

}  // namespace fort
