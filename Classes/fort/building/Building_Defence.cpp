/*
 * Keeps a defence's body and its range circles in step with the building. The base class acts
 * first on placement, reordering and selection, then the look and circles follow; on release the
 * order is reversed. Subclasses steer placement and depth through placeLook and bodyDepth.
 */
#include "fort/building/Building_Defence.h"

#include "fort/table/BuildingInfo.h"

namespace fort {

Building_Defence::Building_Defence(BuildingScene* scene, const BuildingInfo& info)
    : Building(scene, info), m_reach(DefenceReach::of(info)) {}

void Building_Defence::createRangeCircles(float scalePerRange, bool visible, bool withMinimum) {
    // The scale grows with the range: 600 at 0.008 per unit gives 4.8.
    m_area.create(*this, "area_white", static_cast<float>(buildInfo->attackRange) * scalePerRange, visible);
    // Without a minimum the red circle is not created, yet later methods still call it, so
    // RangeCircle must accept calls in that state.
    if (withMinimum && buildInfo->minAttackRange > 0) {
        m_minArea.create(*this, "area_red", static_cast<float>(buildInfo->minAttackRange) * scalePerRange, visible);
    }
}

void Building_Defence::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    placeLook(x, y);
    m_area.place(*this, x, y, m_tileSprite.get());
    m_minArea.place(*this, x, y, m_tileSprite.get());
}

void Building_Defence::placeLook(int x, int y) {
    m_look.place(*this, x, y, m_preBuildingShown);
    // During construction the circles are left alone even at zero health.
    if (!m_preBuildingShown && isEmptyHP()) {
        m_area.setVisible(false);
        m_minArea.setVisible(false);
    }
}

bool Building_Defence::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    return m_look.countSceneBuildingPt(point, x, y);
}

void Building_Defence::reorder(int z) {
    Building::reorder(z);
    m_look.reorder(bodyDepth(z));
}

void Building_Defence::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_look.setSelected(selected);
    m_area.setVisible(selected);
    m_minArea.setVisible(selected);
}

int Building_Defence::getHeight() const {
    // The picture's height wins once a body exists, with its fraction cut off.
    return m_look.body ? static_cast<int>(m_look.body.contentHeight()) : Building::getHeight();
}

void Building_Defence::onBuildingEnd() {
    if (m_preBuildingShown) {
        if (m_shadowAfterBuilding) {
            m_look.shadow.setVisible(true);
        }
        m_look.body.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_Defence::setBeAttackMode() {
    if (!m_hitAction) {
        m_look.shake(*this, false);
    }
}

void Building_Defence::releaseFromScene() {
    m_look.removeFromScene(*this);
    m_area.remove();
    m_minArea.remove();
    Building::releaseFromScene();
}

}  // namespace fort
