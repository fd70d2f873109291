// Walls in the way and wall groups. Stand-in bodies: the path helper
// replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

Building_Wall* PlayerScene::findWall(Person*, engine::Vec2&, int, int, int, int) {
    notBuiltYet("PlayerScene::findWall");
    return nullptr;
}

Building_Wall* PlayerScene::findWall_new(Person*, engine::Vec2&, int, int, int, int) {
    notBuiltYet("PlayerScene::findWall_new");
    return nullptr;
}

Building_Wall* PlayerScene::findWall_person(Person*, engine::Vec2&, int, int, int, int) {
    notBuiltYet("PlayerScene::findWall_person");
    return nullptr;
}

bool PlayerScene::canAttackWall(Person*, int, int, Building_Wall*) const {
    notBuiltYet("PlayerScene::canAttackWall");
    return false;
}

bool PlayerScene::hasWall(int, int, float, float, const BaseObj*) const {
    notBuiltYet("PlayerScene::hasWall");
    return false;
}

void PlayerScene::onDestoryWall() {
    notBuiltYet("PlayerScene::onDestoryWall");
}

void PlayerScene::refurbishAllWall() {
    notBuiltYet("PlayerScene::refurbishAllWall");
}

void PlayerScene::clearWallLine() {
    notBuiltYet("PlayerScene::clearWallLine");
}

void PlayerScene::refurbishWall() {
    notBuiltYet("PlayerScene::refurbishWall");
}

Building_Wall* PlayerScene::findWallEx(Person*) {
    notBuiltYet("PlayerScene::findWallEx");
    return nullptr;
}

}  // namespace fort
