/*
 * Gives the clan castle its body and shadow by passing each placement, reorder, selection and
 * release both to the Building base and to m_look. It adds no timing or combat of its own.
 */
#include "fort/building/Building_Clan.h"

#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;

}  // namespace

Building_Clan::Building_Clan(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kClan;
}

void Building_Clan::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    Building::init(id, x, y);
}

void Building_Clan::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    m_look.place(*this, x, y, m_preBuildingShown);
}

bool Building_Clan::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

void Building_Clan::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(z);
}

void Building_Clan::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
}

void Building_Clan::onUpdateTime() {
    Building::onUpdateTime();
}

void Building_Clan::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_look.body.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Clan::setBeAttackMode() {
    // A hit action still held blocks a second shake.
    if (!m_hitAction) {
        m_look.shake(*this, false);
    }
}

void Building_Clan::releaseFromScene() {
    m_look.removeFromScene(*this);
    Building::releaseFromScene();
}

}  // namespace fort
