// Stand-ins for the scene's own operations that wait for the full building
// interface; each moves to its topic's file as it is written.
#include "fort/building/Building.h"
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

void PlayerScene::addRecordsToScene(const std::vector<std::unique_ptr<UserBuildingInfo>>&, bool) {
    notBuiltYet("PlayerScene::addRecordsToScene");
}

void PlayerScene::centerOfBuilding(Building*) {}
void PlayerScene::onTouchBegan(int, int) { notBuiltYet("PlayerScene::onTouchBegan"); }
void PlayerScene::onTouchMoved(int, int) {}
void PlayerScene::onTouchEnded(int, int) {}
void PlayerScene::setBuildingTouchMode(Building*, bool) {}

bool PlayerScene::canBuilding(int, int, int) const { return true; }
bool PlayerScene::findCanBuildPos(engine::Vec2&, int, int, int) const { return false; }
Building* PlayerScene::addBuildingEx(int, UserBuildingInfo*) { notBuiltYet("PlayerScene::addBuildingEx"); return nullptr; }
void PlayerScene::buildCurBuilding() {}
void PlayerScene::cancelCurBuilding() {}
void PlayerScene::unselectCurBuilding() {}
void PlayerScene::selectBuilding(Building*) {}
void PlayerScene::selectBuilding_StageDef(Building*) {}
void PlayerScene::onClickResBuilding(engine::Vec2, int, int) {}
Building* PlayerScene::getBuilding(int, int) const { return nullptr; }
void PlayerScene::showArrow(int, int, int) {}
void PlayerScene::chgTroophousing(Building*, Building*) {}

bool PlayerScene::canSelectWall_line() const { return false; }
bool PlayerScene::canSelectWall_line(int&, int&) const { return false; }
void PlayerScene::selectWall_line() {}
void PlayerScene::clearSelectWall_line() {}
void PlayerScene::chgSelectWall_line(Building*, Building*) {}
bool PlayerScene::isSelectWall_line(const Building*) const { return false; }
bool PlayerScene::isInSelectWall_line(int, int) const { return false; }
void PlayerScene::moveSelectWall_line(engine::Vec2) {}
void PlayerScene::rotationSelectWall_line() {}
void PlayerScene::downSelectWall_line() {}
void PlayerScene::resetSelectWall_line() {}
void PlayerScene::buildWall_line(Building_Wall*) {}
bool PlayerScene::canBuilding_line(int, int, int) const { return true; }
void PlayerScene::initRedTile_line(int) {}
engine::Sprite* PlayerScene::getRedTile_line(int) { return nullptr; }
void PlayerScene::showArrow(int, int, int, int, int) {}
int PlayerScene::getUpdateWallPrice_line() const { return 0; }
int PlayerScene::updateWall_Line() { return 0; }
Building_Wall* PlayerScene::isWall(int, int) const { return nullptr; }
void PlayerScene::rebuildWall(int, int) {}
int PlayerScene::countDirWithWall(int, int) { return -1; }
void PlayerScene::countOffPosWithWall(int, int& dx, int& dy) { dx = 0; dy = 0; }
int PlayerScene::countNextDirWithWall(int, int) const { return 0; }

Building* PlayerScene::addBuildingEx(int, int, int, UserBuildingInfo*) { return nullptr; }
Building* PlayerScene::addBuilding(int, int, int) { return nullptr; }
void PlayerScene::deleteBuilding(Building*) {}
void PlayerScene::onRemoveBuilding(UserBuildingInfo*) {}
Building* PlayerScene::onUpdateBuilding(UserBuildingInfo*) { return nullptr; }
void PlayerScene::clearScene() {
    curBuilding = nullptr;
    m_buildings.clear();
}
void PlayerScene::onInitOther() {}
void PlayerScene::onGoHome() {}
Building* PlayerScene::findBuilding(int) const { return nullptr; }
Building* PlayerScene::findBuildingByType(int) const { return nullptr; }
int PlayerScene::findBuildingNums(int) const { return 0; }
int PlayerScene::findBuildingCompleteNums(int) const { return 0; }
int PlayerScene::findBuildingCompleteNumsEx(int) const { return 0; }
int PlayerScene::findBuildingLevel(int) const { return 0; }
int PlayerScene::findBuildingCompleteLevel(int) const { return 0; }
Building* PlayerScene::findBuildingWithIndex(int) const { return nullptr; }
Person* PlayerScene::findPersonWithIndex(int, int) const { return nullptr; }
void PlayerScene::shootGold(Building*, int) {}
void PlayerScene::shootOil(Building*, int) {}
void PlayerScene::clearSelectionState() {}

void PlayerScene::setGuideSpr(Building*, const std::string&) {}
void PlayerScene::onProcPushMsg() {}

void PlayerScene::onRefurbishLogicMap(bool) {}
int PlayerScene::getAreaIndex(int, int) const { return -1; }

bool PlayerScene::stepHold(int) { return true; }
void PlayerScene::stepBuildings(int) {}
void PlayerScene::stepUnits(int) {}

}  // namespace fort
