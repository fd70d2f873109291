/*
 * Runs a one-shot trap as a small state machine driven by onProc. It waits with triggerMs at 0,
 * burns the fuse while triggerMs is above 0, and is finished once fired is set. goOff then has the
 * scene apply the effect, chosen by the building id. Outside battles only the base's onProc runs.
 */
#include "fort/building/Building_Trap.h"

#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr float kCircleScalePerRange = 2.0f / 500.0f;

}  // namespace

Building_Trap::Building_Trap(BuildingScene* scene, const BuildingInfo& info) : Building_Defence(scene, info) {
    kind = kTrap;
}

void Building_Trap::init(int id, int x, int y) {
    m_look.createBareBody(*this, kBodyZ);
    if (LogicInfo::getSingleton().isNormalMode()) {
        createRangeCircles(kCircleScalePerRange, true, false);
    }
    Building::init(id, x, y);
}

void Building_Trap::placeLook(int x, int y) {
    if (LogicInfo::getSingleton().isAttackMode() || m_preBuildingShown || isEmptyHP()) {
        m_look.body.setVisible(false);
    }
    m_look.moveTo(x, y);
}

void Building_Trap::onProc(int ms) {
    Building::onProc(ms);
    if (!LogicInfo::getSingleton().isAttackMode() || fired || !m_scene) {
        return;
    }
    if (triggerMs == 0) {
        const engine::Vec2 centre = getCenterPt();
        // The tick that finds an attacker only lights the fuse; the countdown starts with the next
        // one. At 200 ms a tick, 500 goes to 300, 100 and -100, so the trap goes off on the third
        // tick after.
        if (m_scene->findNearPerson(static_cast<int>(centre.x), static_cast<int>(centre.y), 0, m_reach.springReach(),
                                    countAttackMode(), Person::kAttacker, -1)) {
            m_look.body.setVisible(true);
            triggerMs = kFuseMs;
        }
        return;
    }
    triggerMs -= ms;
    if (triggerMs > 0) {
        return;
    }
    triggerMs = 0;
    // Set before goOff, so the trap already counts as used while its effect runs.
    fired = true;
    m_look.body.setVisible(false);
    goOff();
}

// Uses the scene without a test; onProc, its caller here, has already returned if there is none.
void Building_Trap::goOff() {
    const engine::Vec2 centre = getCenterPt();
    const int x = static_cast<int>(centre.x);
    const int y = static_cast<int>(centre.y);
    if (buildingId == kSpringTrapId) {
        // Without a loaded body the throw starts from the default point.
        const engine::Vec2 origin = m_look.body ? m_look.body.get()->position() : engine::Vec2();
        m_scene->procFlip(x, y, static_cast<float>(m_reach.reach), Person::kAttacker, origin.x, origin.y);
        return;
    }
    // Its damage does not pass through the building's own modifiers.
    m_scene->procAOE(x, y, buildInfo->damage, static_cast<float>(m_reach.reach + 1), Person::kAttacker, false, 0,
                     true, false);
    const engine::Vec2 at = getAttackPos();
    m_scene->addBoomEx("boom001", 0, static_cast<int>(at.x), static_cast<int>(at.y));
}

}  // namespace fort
