// Spawning units into the map scene, the three unit lists and their step.
// The spawning operations are stand-ins still (notBuiltYet).
#include <algorithm>

#include "fort/scene/NotBuiltYet.h"
#include "fort/scene/PlayerScene.h"
#include "fort/unit/Person.h"

namespace fort {

const std::vector<engine::RefPtr<Person>>& PlayerScene::getPersons(int side) const {
    static const std::vector<engine::RefPtr<Person>> kNone;
    return side >= 0 && side < kSides ? m_persons[static_cast<std::size_t>(side)] : kNone;
}

void PlayerScene::addToPersons(Person* unit) {
    if (unit && unit->side >= 0 && unit->side < kSides) {
        m_persons[static_cast<std::size_t>(unit->side)].emplace_back(unit);
    }
}

void PlayerScene::stepUnits(int ms) {
    // A unit's step may add units (a throw, a death skill) or release them;
    // the lists are walked by index over a snapshot of their length.
    for (auto& units : m_persons) {
        const std::size_t count = units.size();
        for (std::size_t i = 0; i < count && i < units.size(); ++i) {
            const engine::RefPtr<Person> unit = units[i];
            if (unit->placement != Person::Released) {
                unit->onProc(ms);
            }
        }
    }
    // Released units leave the lists; the battle log keeps naming the others
    // by their warIndex.
    for (auto& units : m_persons) {
        units.erase(std::remove_if(units.begin(), units.end(),
                                   [](const engine::RefPtr<Person>& unit) { return unit->placement == Person::Released; }),
                    units.end());
    }
}

void PlayerScene::clearUnits() {
    for (auto& units : m_persons) {
        const std::vector<engine::RefPtr<Person>> leaving = std::move(units);
        units.clear();
        for (const engine::RefPtr<Person>& unit : leaving) {
            if (unit->placement != Person::Released) {
                unit->releaseFromScene();
            }
        }
    }
}

Person* PlayerScene::findPersonWithIndex(int side, int index) const {
    for (const engine::RefPtr<Person>& unit : getPersons(side)) {
        if (unit->warIndex == index) {
            return unit.get();
        }
    }
    return nullptr;
}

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
