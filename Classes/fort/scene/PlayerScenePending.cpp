// Stand-ins for the scene's own operations that wait for other helpers'
// work; each moves to its topic's file once that work has landed.
#include "fort/building/Building.h"
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

void PlayerScene::addChainWall(int, int, int) {
    notBuiltYet("PlayerScene::addChainWall");
}

void PlayerScene::upgradeWalls(const std::vector<Building*>&, int) {
    notBuiltYet("PlayerScene::upgradeWalls");
}


void PlayerScene::onRefurbishLogicMap(bool) {}
int PlayerScene::getAreaIndex(int, int) const { return -1; }
int PlayerScene::getWallGroupLabel(int, int) const { return 0; }
void PlayerScene::removeWall(Building_Wall*) {}


}  // namespace fort
