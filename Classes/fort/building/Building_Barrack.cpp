/*
 * Pairs the base Building behaviour with a shared look for the barracks and the laboratory:
 * placement, reordering, selection and release each go to both. Two flows are its own. In a
 * defence stage the tick counts down and hands a random defender to the scene; on each countdown
 * update the soldier in work is looked up and its icon set when it has changed.
 */
#include "fort/building/Building_Barrack.h"

#include <cstdio>

#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/unit/UnitIds.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr int kRecordWorking = 2;
constexpr int kSpawnEveryMs = 1000;
constexpr int kDefenderKinds = 7;
constexpr int kFirstDefender = 10101;  // unit type 101 at level 1

// "player2_<type - 100>" for a unit id of type x 100 + level.
std::string soldierIcon(int unitId) {
    char name[32];
    std::snprintf(name, sizeof name, "player2_%d", unit_id::pictureNumber(unitId));
    return name;
}

}  // namespace

Building_Barrack::Building_Barrack(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kBarrack;
}

void Building_Barrack::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    Building::init(id, x, y);
}

void Building_Barrack::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    m_look.place(*this, x, y, m_preBuildingShown);
}

void Building_Barrack::onProc(int ms) {
    Building::onProc(ms);
    if (!LogicInfo::getSingleton().isAttackStageDef() || m_ruins || isEmptyHP()) {
        return;
    }
    // The counter starts at 0, so the first eligible tick spawns at once. Later the overshoot is
    // dropped: with 16 ms ticks the next soldier comes after 63 ticks, 1008 ms.
    if (m_defenceSpawnMs > 0) {
        m_defenceSpawnMs -= ms;
    }
    if (m_defenceSpawnMs <= 0) {
        // A draw of 0 gives 10101 and a draw of 6 gives 10701: the type varies, the level stays 1.
        const int unitId = PlainRand::shared().below(kDefenderKinds) * 100 + kFirstDefender;
        if (m_scene) {
            m_scene->AddDefenceSoldier(this, unitId, 0);
        }
        m_defenceSpawnMs = kSpawnEveryMs;
    }
}

bool Building_Barrack::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

void Building_Barrack::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(z);
}

void Building_Barrack::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
}

// The laboratory reads the one research of the global state; a barracks reads the front of its own
// queue and yields -1 without a record, a valid index or an entry.
int Building_Barrack::soldierInWork() const {
    if (building_id::isLaboratory(buildingId)) {
        return LogicInfo::getSingleton().getCurUpgradeSoldier();
    }
    if (!record || record->barrackIndex < 0) {
        return -1;
    }
    const BarrackInfo* const queue = LogicInfo::getSingleton().getBarrackInfo(record->barrackIndex);
    return queue && !queue->entries.empty() ? queue->entries.front().soldierId : -1;
}

void Building_Barrack::onUpdateTime() {
    if (remainSecs > 0) {
        if (record && record->state == kRecordWorking) {
            const int soldier = soldierInWork();
            // An answer of 0 or below leaves the icon that is already showing.
            if (soldier > 0 && soldier != m_showSoldierId) {
                m_showSoldierId = soldier;
                setIcon(soldierIcon(soldier));
            }
        }
    } else {
        // Forgetting the unit lets the same soldier get its icon again in the next countdown.
        m_showSoldierId = -1;
        setIcon("");
    }
    Building::onUpdateTime();
}

void Building_Barrack::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_look.body.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Barrack::setBeAttackMode() {
    // While a hit action is held, further hits start no new shake.
    if (!m_hitAction) {
        m_look.shake(*this, false);
    }
}

void Building_Barrack::releaseFromScene() {
    m_look.removeFromScene(*this);
    Building::releaseFromScene();
}

}  // namespace fort
