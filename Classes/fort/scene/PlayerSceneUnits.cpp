// Spawning units into the map scene. Stand-in bodies: the army helper
// replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

Person* PlayerScene::addPerson(int, int, int, int, int) {
    notBuiltYet("PlayerScene::addPerson");
    return nullptr;
}

Person* PlayerScene::addTowerPerson(int, int, int) {
    notBuiltYet("PlayerScene::addTowerPerson");
    return nullptr;
}

Person* PlayerScene::AddDefenceSoldier(Building*, int, int) {
    notBuiltYet("PlayerScene::AddDefenceSoldier");
    return nullptr;
}

void PlayerScene::onUpdateTroophousing(TroophousingInfo&, bool, bool) {
    notBuiltYet("PlayerScene::onUpdateTroophousing");
}

void PlayerScene::countCurPosTroophousing(engine::Vec2& out, int) {
    notBuiltYet("PlayerScene::countCurPosTroophousing");
    out = engine::Vec2();
}

Building* PlayerScene::findTroophousing(int) const {
    notBuiltYet("PlayerScene::findTroophousing");
    return nullptr;
}

void PlayerScene::onTroophousingMov(Building*) {
    notBuiltYet("PlayerScene::onTroophousingMov");
}

void PlayerScene::initOtherPerson() {
    notBuiltYet("PlayerScene::initOtherPerson");
}

void PlayerScene::randXY(int& x, int& y) {
    notBuiltYet("PlayerScene::randXY");
    x = 0;
    y = 0;
}

void PlayerScene::runawayNeutral() {
    notBuiltYet("PlayerScene::runawayNeutral");
}

void PlayerScene::onUpdateBarrack(const BarrackInfo&) {
    notBuiltYet("PlayerScene::onUpdateBarrack");
}

void PlayerScene::onSoldierUpgrade(int) {
    notBuiltYet("PlayerScene::onSoldierUpgrade");
}

void PlayerScene::onFastUpgradeSoldier(int) {
    notBuiltYet("PlayerScene::onFastUpgradeSoldier");
}

void PlayerScene::clearNormalSoldier() {
    notBuiltYet("PlayerScene::clearNormalSoldier");
}

void PlayerScene::onUpdateHero() {}

void PlayerScene::stepPendingSpawns(int) {}

}  // namespace fort
