/*
 * Draws a building with a single BodySprite and keeps it in step with the position, depth,
 * selection and fence state held by Building. init loads the picture before the base init, since
 * placing it and measuring its height both read its size.
 */
#include "fort/building/Building_NormalEx.h"

#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/object/SceneGrid.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

namespace {

constexpr int kBodyZ = 10;

}  // namespace

Building_NormalEx::Building_NormalEx(BuildingScene* scene, const BuildingInfo& info) : Building(scene, info) {
    kind = kNormalEx;
}

void Building_NormalEx::init(int id, int x, int y) {
    if (m_body.load(buildInfo->resName, getActionManager()) && m_scene) {
        m_body.addTo(m_scene->getWorldLayer(), kBodyZ);
    }
    Building::init(id, x, y);
}

void Building_NormalEx::setLogicPos(int x, int y) {
    Building::setLogicPos(x, y);
    // Visibility is set afresh on every placing: shown only without the fence and with hit points
    // left.
    m_body.setVisible(!m_preBuildingShown && !isEmptyHP());
    engine::Vec2 point;
    countSceneBuildingPt(point, x, y);
    point.x += m_body.contentWidth() / 2;
    m_body.setPosition(point);
}

bool Building_NormalEx::countSceneBuildingPt(engine::Vec2& point, int x, int y) {
    // Centres the picture on the cell and returns its left edge. With scene x 100, a cell 80 wide
    // and a picture 120 wide, this gives 100 - 20 = 80; setLogicPos adds half the picture, 60, and
    // gets 140, the middle of the cell.
    point = {countSceneX(x, y) - (m_body.contentWidth() - kCellSceneWidth) / 2, countSceneY(x, y)};
    return true;
}

void Building_NormalEx::reorder(int z) {
    Building::reorder(z);
    m_body.reorder(z);
}

void Building_NormalEx::chgSelMode(bool selected) {
    Building::chgSelMode(selected);
    m_body.setSelected(selected, true);
}

// Without a loaded picture the base's height is used.
int Building_NormalEx::getHeight() const {
    return m_body ? static_cast<int>(m_body.contentHeight()) : Building::getHeight();
}

void Building_NormalEx::onBuildingEnd() {
    if (m_preBuildingShown) {
        m_body.setVisible(true);
    }
    Building::onBuildingEnd();
}

void Building_NormalEx::setBeAttackMode() {
    if (!m_hitAction) {
        m_body.shake(*this);
    }
}

void Building_NormalEx::releaseFromScene() {
    m_body.removeFromParent();
    Building::releaseFromScene();
}

}  // namespace fort
