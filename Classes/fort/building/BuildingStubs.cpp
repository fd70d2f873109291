// TEMPORARY: neutral bodies of the building operations not built yet; each
// moves to its own file as it is built.

#include "fort/building/Building.h"

#include "fort/building/BuildingScene.h"
#include "fort/object/SceneGrid.h"
#include "fort/state/MoneyRules.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

void Building::setLogicPos(int x, int y) {
    BaseObj::setLogicPos(x, y);
}

void Building::chgHP(int delta, bool showNumber, bool kill) {
    BaseObj::chgHP(delta, showNumber, kill);
}

void Building::onProc(int ms) {
    BaseObj::onProc(ms);
}

void Building::releaseFromScene() {
    BaseObj::releaseFromScene();
}

// Keeps the starting cell in savedX and savedY, then applies it through setLogicPos; the id is
// stored first, so a setLogicPos override can already read it.
void Building::init(int id, int x, int y) {
    buildingId = id;
    savedX = x;
    savedY = y;
    setLogicPos(x, y);
}

void Building::reorder(int z) {
    (void)z;
}

bool Building::buildOK() {
    placeState = kPlaced;
    return true;
}

void Building::chgSelMode(bool selected) {
    (void)selected;
}

void Building::onUpdateTime() {}

void Building::onBuildingEnd() {}

// Moves the scene point left by half of what the footprint is wider than 56: a logic width of 2
// gives (112 - 56) / 2 = 28, a width of 4 gives 84. The y value is taken as it is, and the result
// is always true.
bool Building::countSceneTilePt(engine::Vec2& point, int x, int y) const {
    point = {countSceneX(x, y) - (56.0f * m_logicWidth - 56.0f) / 2, countSceneY(x, y)};
    return true;
}

void Building::reorderMe(bool force) {
    (void)force;
}

void Building::chgState(int state) {
    placeState = state;
}

void Building::buildTest() {}

// Without a scene there is nothing to collide with, so every cell is accepted.
bool Building::canBuild() const {
    return !m_scene || m_scene->canBuilding(m_logicX, m_logicY, m_logicWidth);
}

void Building::setUpDownAction(engine::Sprite* sprite, bool centred) {
    (void)sprite;
    (void)centred;
}

void Building::setTime(int total, int remain, bool halted) {
    (void)halted;
    totalSecs = total;
    remainSecs = remain;
}

void Building::showFence(bool show) {
    (void)show;
}

bool Building::isFenceVisible() const {
    return false;
}

void Building::addFenceAni() {}

void Building::clearFenceAni() {}

void Building::showPreBuilding() {}

// Needs at least 30 harvested seconds and a yield above zero. At 29 seconds the answer is false
// whatever the hourly rate, and a negative counter also fails.
bool Building::hasNewRes() const {
    return harvestSecs >= 30 && producedOver(harvestSecs, buildInfo->resourcePerHour) > 0;
}

int Building::countRes() const {
    return harvestAmount(harvestSecs, buildInfo->resourcePerHour, buildInfo->capacityOf(buildInfo->producesResource));
}

void Building::showResTitle() {}

void Building::hideResTitle() {}

void Building::onProcIconEx() {}

void Building::chgIconEx(const std::string& frameName) {
    (void)frameName;
}

void Building::setIcon(const std::string& frameName) {
    (void)frameName;
}

void Building::showDestroy() {}

void Building::setBeAttackAni(engine::Sprite* sprite, bool unused1, bool unused2) {
    (void)sprite;
    (void)unused1;
    (void)unused2;
}

void Building::shootGold(int count) {
    (void)count;
}

void Building::shootOil(int count) {
    (void)count;
}

void Building::setAttackTargetAni() {}

// Gives the target class that the scene's findNearPerson expects. Ids 10900 to 10999 get 3, heroes
// first, before the table is looked at. Otherwise no air targets means 0, air alone means 1, and
// both mean 2, air first. A building with neither count above zero also gets 0.
int Building::countAttackMode() const {
    if (buildingId >= 10900 && buildingId <= 10999) {
        return 3;
    }
    if (buildInfo->airTargets <= 0) {
        return 0;
    }
    return buildInfo->groundTargets <= 0 ? 1 : 2;
}

}  // namespace fort
