// Hero slots and hero hit points on the map. Stand-in bodies: the defence
// helper replaces this whole file.
#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"

namespace fort {

int PlayerScene::onInitHero(int, Person*, int) {
    notBuiltYet("PlayerScene::onInitHero");
    return 0;
}

void PlayerScene::addHero(int, int, int, int, int, int, int) {
    notBuiltYet("PlayerScene::addHero");
}

void PlayerScene::onHeroUpdate(bool) {
    notBuiltYet("PlayerScene::onHeroUpdate");
}

bool PlayerScene::isHeroFullHP(int) const {
    notBuiltYet("PlayerScene::isHeroFullHP");
    return false;
}

void PlayerScene::initHeroHP(int, int, int, int) {
    notBuiltYet("PlayerScene::initHeroHP");
}

void PlayerScene::setHeroHP(int, int, int) {
    notBuiltYet("PlayerScene::setHeroHP");
}

void PlayerScene::sendHeroHP() {
    notBuiltYet("PlayerScene::sendHeroHP");
}

void PlayerScene::clearHeroHP() {
    notBuiltYet("PlayerScene::clearHeroHP");
}

void PlayerScene::clearHero() {
    notBuiltYet("PlayerScene::clearHero");
}

void PlayerScene::useHeroSkill(int) {
    notBuiltYet("PlayerScene::useHeroSkill");
}

int PlayerScene::getHerotowerHPCD(const UserBuildingInfo*) const {
    notBuiltYet("PlayerScene::getHerotowerHPCD");
    return 0;
}

void PlayerScene::clearHerotowerHPCD(const UserBuildingInfo*) {
    notBuiltYet("PlayerScene::clearHerotowerHPCD");
}

void PlayerScene::forgetHeroSlot(const Person* unit) {
    for (engine::WeakPtr<Person>& slot : heroSlotUnits) {
        if (slot.get() == unit) {
            slot.reset();
        }
    }
}

void PlayerScene::recoverHerotowerHP() {
    notBuiltYet("PlayerScene::recoverHerotowerHP");
}

}  // namespace fort
