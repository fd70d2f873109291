// Deploying attackers, the battle-only steps of the tick and replay
// playback. Stand-in bodies: the battle helper replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

void PlayerScene::onDropSoldier2Attack(int, int) {
    notBuiltYet("PlayerScene::onDropSoldier2Attack");
}

void PlayerScene::fixDropPosition(int&, int&) {
    notBuiltYet("PlayerScene::fixDropPosition");
}

void PlayerScene::drop20(int, int) {}

Person* PlayerScene::dropPerson2Attack(int, int, int) {
    notBuiltYet("PlayerScene::dropPerson2Attack");
    return nullptr;
}

void PlayerScene::rebuildMapArea(bool) {
    notBuiltYet("PlayerScene::rebuildMapArea");
}

int PlayerScene::countBuildingNums() const {
    notBuiltYet("PlayerScene::countBuildingNums");
    return 0;
}

int PlayerScene::countSoldierNums(int) const {
    notBuiltYet("PlayerScene::countSoldierNums");
    return 0;
}

void PlayerScene::onStopAttack() {
    notBuiltYet("PlayerScene::onStopAttack");
}

void PlayerScene::chg2Win(int) {
    notBuiltYet("PlayerScene::chg2Win");
}

void PlayerScene::onReplay() {
    notBuiltYet("PlayerScene::onReplay");
}

void PlayerScene::onStopReplay() {
    notBuiltYet("PlayerScene::onStopReplay");
}

void PlayerScene::setReplaySpeed(int speed) {
    replaySpeed = speed;
}

bool PlayerScene::stepDefenceStage(int) {
    notBuiltYet("PlayerScene::stepDefenceStage");
    return true;
}

bool PlayerScene::stepFightEnd() {
    notBuiltYet("PlayerScene::stepFightEnd");
    return true;
}

void PlayerScene::stepReplay(int) {
    notBuiltYet("PlayerScene::stepReplay");
}

}  // namespace fort
