// Scene effects, deaths and the skill step. Stand-in bodies: the defence
// helper replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

void PlayerScene::addAniObj(const std::string&, float, float) {
    notBuiltYet("PlayerScene::addAniObj");
}

void PlayerScene::addBoomEx(const std::string&, int, int, int) {
    notBuiltYet("PlayerScene::addBoomEx");
}

void PlayerScene::addCannonSmoke(int, int) {
    notBuiltYet("PlayerScene::addCannonSmoke");
}

void PlayerScene::addBuildingBoom(int, int) {
    notBuiltYet("PlayerScene::addBuildingBoom");
}

void PlayerScene::addTomb(int, int) {
    notBuiltYet("PlayerScene::addTomb");
}

void PlayerScene::addGhost(int, int) {
    notBuiltYet("PlayerScene::addGhost");
}

void PlayerScene::setUpDownAction1() {
    notBuiltYet("PlayerScene::setUpDownAction1");
}

void PlayerScene::setUpDownAction() {}

void PlayerScene::killPerson(Person*) {
    notBuiltYet("PlayerScene::killPerson");
}

void PlayerScene::deadPerson(Person*) {
    notBuiltYet("PlayerScene::deadPerson");
}

void PlayerScene::stepSkills(int) {}

}  // namespace fort
