/*
 * Draws a building as a body with a shadow by passing its events on to a PlainLook. On a move, a
 * depth change or a selection, Building updates its own state first and the look follows; init and
 * releaseFromScene deal with the look before the base.
 */
#include "fort/building/Building_Normal.h"

#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;

}  // namespace

Building_Normal::Building_Normal(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kNormal;
}

void Building_Normal::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    Building::init(id, x, y);
}

void Building_Normal::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    m_look.place(*this, x, y, m_preBuildingShown);
}

bool Building_Normal::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

void Building_Normal::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(z);
}

void Building_Normal::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
}

int Building_Normal::getHeight() const {
    return m_look.body ? static_cast<int>(m_look.body.contentHeight()) : Building::getHeight();
}

// The flag is tested before the base call, so its value on entry decides whether the two pictures
// come back.
void Building_Normal::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_look.shadow.setVisible(true);
        m_look.body.setVisible(true);
    }
    Building::onBuildingEnd();
}

// A hit during a running shake starts no second one.
void Building_Normal::setBeAttackMode() {
    if (!m_hitAction) {
        m_look.shake(*this, false);
    }
}

void Building_Normal::releaseFromScene() {
    m_look.removeFromScene(*this);
    Building::releaseFromScene();
}

}  // namespace fort
