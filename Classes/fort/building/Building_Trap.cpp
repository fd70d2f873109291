#include "fort/building/Building_Trap.h"

#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/object/SceneGrid.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;
constexpr float kCircleScalePerRange = 2.0f / 500.0f;

}  // namespace

Building_Trap::Building_Trap(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kTrap;
    m_reach = DefenceReach::of(info);
}

void Building_Trap::init(int id, int x, int y) {
    if (m_body.load(buildInfo->resName, getActionManager()) && m_scene) {
        m_body.addTo(m_scene->getWorldLayer(), kBodyZ);
    }
    if (LogicInfo::getSingleton().isNormalMode()) {
        m_area.create(*this, "area_white", static_cast<float>(buildInfo->attackRange) * kCircleScalePerRange, true);
    }
    Building::init(id, x, y);
}

void Building_Trap::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    if (LogicInfo::getSingleton().isAttackMode() || m_preBuildingShown || isEmptyHP()) {
        m_body.setVisible(false);
    }
    engine::Vec2 p;
    countSceneBuildingPt(p, x, y);
    p.x += m_body.contentWidth() / 2;
    m_body.setPosition(p);
    m_area.place(*this, x, y, m_tileSprite.get());
}

bool Building_Trap::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    point = {countSceneX(x, y) - (m_body.contentWidth() - kCellSceneWidth) / 2, countSceneY(x, y)};
    return true;
}

void Building_Trap::onProc(int ms) {
    Building::onProc(ms);
    if (!LogicInfo::getSingleton().isAttackMode() || fired || !m_scene) {
        return;
    }
    if (triggerMs == 0) {
        const engine::Vec2 centre = getCenterPt();
        if (m_scene->findNearPerson(static_cast<int>(centre.x), static_cast<int>(centre.y), 0, m_reach.springReach(),
                                    countAttackMode(), Person::kAttacker, -1)) {
            m_body.setVisible(true);
            triggerMs = kFuseMs;
        }
        return;
    }
    triggerMs -= ms;
    if (triggerMs > 0) {
        return;
    }
    triggerMs = 0;
    fired = true;
    m_body.setVisible(false);
    goOff();
}

void Building_Trap::goOff() {
    const engine::Vec2 centre = getCenterPt();
    const int x = static_cast<int>(centre.x);
    const int y = static_cast<int>(centre.y);
    if (buildingId == kSpringTrapId) {
        const engine::Vec2 origin = m_body ? m_body.get()->position() : engine::Vec2();
        m_scene->procFlip(x, y, static_cast<float>(m_reach.reach), Person::kAttacker, origin.x, origin.y);
        return;
    }
    // Its damage does not pass through the building's own modifiers.
    m_scene->procAOE(x, y, buildInfo->damage, static_cast<float>(m_reach.reach + 1), Person::kAttacker, false, 0,
                     true, false);
    const engine::Vec2 at = getAttackPos();
    m_scene->addBoomEx("boom001", 0, static_cast<int>(at.x), static_cast<int>(at.y));
}

void Building_Trap::reorder(int z) {
    Building::reorder(z);
    m_body.reorder(z);
}

void Building_Trap::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_body.setSelected(selected, true);
    m_area.setVisible(selected);
}

int Building_Trap::getHeight() const {
    return m_body ? static_cast<int>(m_body.contentHeight()) : Building::getHeight();
}

void Building_Trap::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_body.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Trap::setBeAttackMode() {
    if (!m_hitAction) {
        m_body.shake(*this);
    }
}

void Building_Trap::releaseFromScene() {
    m_body.removeFromParent();
    m_area.remove();
    Building::releaseFromScene();
}

}  // namespace fort
