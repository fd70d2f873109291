// Stand-ins for the scene's own operations that wait for other helpers'
// work; each moves to its topic's file once that work has landed.
#include "fort/building/Building.h"
#include "fort/map/LogicMaps.h"
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {



void PlayerScene::removeWall(Building_Wall*) {
    notBuiltYet("PlayerScene::removeWall");
}

void PlayerScene::stepUnits(int) {}
void PlayerScene::clearUnits() {}
std::vector<MapCell> PlayerScene::unitDestinations() const { return {}; }
Person* PlayerScene::findPersonWithIndex(int, int) const { return nullptr; }

}  // namespace fort
