/*
 * Lets posted units do the fighting for a tower. init has the scene create the guards and keeps
 * weak references to them; guards() filters out those that are gone, and every other method works
 * through that list. In a battle onProc looks for a target and writes it into each guard. When the
 * tower falls or leaves the scene, takeGuardsOff has the scene kill them.
 */
#include "fort/building/Building_Tower.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"

namespace fort {

Building_Tower::Building_Tower(BuildingScene* scene, const BuildingInfo& info) : Building_Attack(scene, info) {
    kind = kTower;
}

void Building_Tower::init(int id, int x, int y) {
    int count = buildInfo->soldierNumsTower;
    if (count > kMaxGuards) {
        // The row has offsets for three guards.
        engine::logWarning("tower %d asks for %d guards; %d are posted", buildInfo->id, count, kMaxGuards);
        count = kMaxGuards;
    }
    for (int i = 0; i < count && m_scene; ++i) {
        Person* const guard = m_scene->addTowerPerson(buildInfo->soldierTower, x, y);
        if (!guard) {
            continue;
        }
        // The row's damage is split by the capped count: 90 with three guards makes 30 each. If
        // one can't be posted, the others keep their share of 30.
        guard->towerDamage = buildInfo->damage / count;
        guard->towerOffset = {static_cast<float>(buildInfo->soldierX[static_cast<std::size_t>(i)]),
                              static_cast<float>(buildInfo->soldierY[static_cast<std::size_t>(i)])};
        m_soldiers.emplace_back(guard);
    }
    Building_Attack::init(id, x, y);
}

std::vector<Person*> Building_Tower::guards() const {
    std::vector<Person*> posted;
    for (const engine::WeakPtr<Person>& soldier : m_soldiers) {
        if (Person* const guard = soldier.get()) {
            posted.push_back(guard);
        }
    }
    return posted;
}

void Building_Tower::takeGuardsOff() {
    // guards() returns a separate list, so killing a unit can't disturb this loop. Clearing the
    // references afterwards makes a second call harmless, as when a fallen tower is later
    // released.
    for (Person* const guard : guards()) {
        if (m_scene) {
            m_scene->killPerson(guard);
        }
    }
    m_soldiers.clear();
}

void Building_Tower::setLogicPos(int x, int y) {
    Building_Attack::setLogicPos(x, y);
    if (!m_preBuildingShown && isEmptyHP()) {
        takeGuardsOff();  // the tower fell: its guards with it
    }
    for (Person* const guard : guards()) {
        guard->setLogicPos(x, y);
    }
}

void Building_Tower::sendTarget(Person* unit) {
    for (Person* const guard : guards()) {
        guard->target = unit;
    }
}

void Building_Tower::onProc(int ms) {
    // Calls Building::onProc directly and passes over Building_Attack's, so the tower runs no
    // attack of its own.
    Building::onProc(ms);
    if (isComa() || !LogicInfo::getSingleton().isAttackMode()) {
        return;
    }
    // A tower that may not fight also takes the target from its guards, who would otherwise go on
    // with the old one.
    if (!mayFight()) {
        target.reset();
        sendTarget(nullptr);
        return;
    }
    dropLostTarget();
    if (!target) {  // with one, the guards keep whatever target they have
        // A search that finds no one passes null on, which clears the guards' targets.
        sendTarget(findTarget());
    }
}

void Building_Tower::onBuilding(bool underConstruction) {
    for (Person* const guard : guards()) {
        guard->setVisible(!underConstruction);
    }
}

void Building_Tower::releaseFromScene() {
    takeGuardsOff();
    Building_Attack::releaseFromScene();
}

}  // namespace fort
