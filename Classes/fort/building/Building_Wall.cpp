#include "fort/building/Building_Wall.h"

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

Building_Wall::Building_Wall(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kWall;
}

Building_Wall::~Building_Wall() = default;

void Building_Wall::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
}

void Building_Wall::releaseFromScene() {
    Building::releaseFromScene();
}

void Building_Wall::init(int id, int x, int y) {
    Building::init(id, x, y);
}

bool Building_Wall::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return Building::countSceneBuildingPt(point, x, y);
}

void Building_Wall::reorder(int z) {
    Building::reorder(z);
}

bool Building_Wall::buildOK() {
    return Building::buildOK();
}

void Building_Wall::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
}

void Building_Wall::setBeAttackMode() {
    Building::setBeAttackMode();
}

}  // namespace fort

namespace fort {

void Building_Wall::rebuildWall() {}
bool Building_Wall::buildOK_line() {
    return true;
}
void Building_Wall::rebuildWall_line() {}
void Building_Wall::setTile_line(bool show, int index) {
    (void)show;
    (void)index;
}
void Building_Wall::resetWall_line() {}
void Building_Wall::chgSelMode_line(bool selected) {
    (void)selected;
}
bool Building_Wall::isConnect(const Building_Wall& other) const {
    (void)other;
    return false;
}
int Building_Wall::getCmbWallNums() const {
    return 1;
}
Building_Wall* Building_Wall::findXHead() {
    return this;
}
Building_Wall* Building_Wall::findYHead() {
    return this;
}
int Building_Wall::countXLength() const {
    return 1;
}
int Building_Wall::countYLength() const {
    return 1;
}
void Building_Wall::procWallWeight() {}
bool Building_Wall::__isConnectEx(std::vector<const Building_Wall*>& visited, const Building_Wall* other) const {
    (void)visited;
    (void)other;
    return false;
}
bool Building_Wall::isXLinkShown() const {
    return false;
}
bool Building_Wall::isYLinkShown() const {
    return false;
}
bool Building_Wall::isPostShown() const {
    return false;
}
void Building_Wall::dropWallPictures() {}
void Building_Wall::rejoinNeighbours() {}
void Building_Wall::showLinksTowardLowerNeighbours() {}
void Building_Wall::setFlash(bool selected) {
    (void)selected;
}

}  // namespace fort
