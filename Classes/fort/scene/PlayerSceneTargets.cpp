// Building targets and attack tiles, unit targets and tile sharing, paths.
// Stand-in bodies: the path helper replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

Building* PlayerScene::findNearAttackBuildingEx(Person*, engine::Vec2&) {
    notBuiltYet("PlayerScene::findNearAttackBuildingEx");
    return nullptr;
}

Building* PlayerScene::findNearAttackBuilding(Person*, engine::Vec2&, int, int, int) {
    notBuiltYet("PlayerScene::findNearAttackBuilding");
    return nullptr;
}

bool PlayerScene::hasAttackBuilding() const {
    notBuiltYet("PlayerScene::hasAttackBuilding");
    return false;
}

bool PlayerScene::hasResourceBuilding() const {
    notBuiltYet("PlayerScene::hasResourceBuilding");
    return false;
}

int PlayerScene::findBuildingAttackPos_new(Person*, engine::Vec2&, int, int, Building*) {
    notBuiltYet("PlayerScene::findBuildingAttackPos_new");
    return 1;
}

int PlayerScene::findBuildingAttackPos(Person*, engine::Vec2&, int, int, Building*) {
    notBuiltYet("PlayerScene::findBuildingAttackPos");
    return 1;
}

int PlayerScene::findPersonAttackPos(Person*, engine::Vec2&, int, int, Person*) {
    notBuiltYet("PlayerScene::findPersonAttackPos");
    return 1;
}

bool PlayerScene::setPersonPath(Person*, int, int, int) {
    notBuiltYet("PlayerScene::setPersonPath");
    return false;
}

void PlayerScene::setPathFlying(Person*, int, int) {
    notBuiltYet("PlayerScene::setPathFlying");
}

bool PlayerScene::nextAttackBuilding(Person*, bool, bool) {
    notBuiltYet("PlayerScene::nextAttackBuilding");
    return false;
}

void PlayerScene::setPathNormal(Person*, int, int) {}

void PlayerScene::setPathWall(Person*, int, int) {}

void PlayerScene::setPathAttack(Person*, int, int) {}

Person* PlayerScene::findNearPerson(int, int, int, int, int, int, int) const {
    notBuiltYet("PlayerScene::findNearPerson");
    return nullptr;
}

bool PlayerScene::nextAttackPerson(Person*, bool) {
    notBuiltYet("PlayerScene::nextAttackPerson");
    return false;
}

Person* PlayerScene::nextAttackPerson_Hero(int, int, bool) const {
    notBuiltYet("PlayerScene::nextAttackPerson_Hero");
    return nullptr;
}

Person* PlayerScene::canAttackEnemy(Person*, bool) const {
    notBuiltYet("PlayerScene::canAttackEnemy");
    return nullptr;
}

bool PlayerScene::findFlashEnemy(Person*, bool) {
    notBuiltYet("PlayerScene::findFlashEnemy");
    return false;
}

Person* PlayerScene::findNearSoldierWithAddHP(int, int, int) const {
    notBuiltYet("PlayerScene::findNearSoldierWithAddHP");
    return nullptr;
}

bool PlayerScene::hasPerson(const Person*, bool) const {
    notBuiltYet("PlayerScene::hasPerson");
    return false;
}

bool PlayerScene::canStop(const Person*) const {
    notBuiltYet("PlayerScene::canStop");
    return true;
}

void PlayerScene::addWorker(int, int) {}

void PlayerScene::addDefenceHero() {}

}  // namespace fort
