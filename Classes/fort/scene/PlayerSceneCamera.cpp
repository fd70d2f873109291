// The camera: pan, zoom and centring on the world layer, with the dialog
// host's building-context node kept in step.
#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ScaleTo.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/table/BuildingIds.h"
#include "lumen/world/WorldSceneNode.h"

namespace fort {

namespace {

// Moves and zooms the world layer and copies the result to the m_buildUI node, so that building UI
// stays over its building. Each camera call passes its request to the layer and then reads back
// the position or scale it settled on. m_scale is the copy that the screen and world conversions
// use, while the layer's position is read live. Most calls do nothing until the layer exists.
engine::Size viewSize() {
    return engine::Director::instance().designSize();
}

}  // namespace

void PlayerScene::setScale(float scale, engine::Vec2 screenPoint) {
    if (!m_worldLayer) {
        return;
    }
    const engine::Size view = viewSize();
    engine::Vec2 centre = m_worldLayer->getCenterPos();
    // The centre is shifted by the touch point's distance from the middle of the view. In a view
    // 800 wide, a point at x = 500 moves it by 100, so the zoom works around the fingers.
    centre.x += screenPoint.x - view.width / 2;
    centre.y += screenPoint.y - view.height / 2;
    m_worldLayer->chgScaleEx(scale, centre, screenPoint);
    // Read back instead of copying the argument, because the layer decides the scale it ends up
    // with.
    m_scale = m_worldLayer->scale();
    if (engine::Node* node = m_buildUI.get()) {
        node->setScale(m_scale);
        node->setPosition(m_worldLayer->position());
    }
}

void PlayerScene::setPosition(int x, int y) {
    if (!m_worldLayer) {
        return;
    }
    m_worldLayer->chgPos(static_cast<float>(x), static_cast<float>(y));
    if (engine::Node* node = m_buildUI.get()) {
        const engine::Vec2 at = m_worldLayer->position();
        // Cut to whole units towards zero: 12.7 becomes 12 and -12.7 becomes -12.
        node->setPosition(static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y)));
    }
}

void PlayerScene::setCenterPos(float x, float y) {
    if (!m_worldLayer) {
        return;
    }
    m_worldLayer->chgCenterPos(x, y);
    if (engine::Node* node = m_buildUI.get()) {
        node->setPosition(m_worldLayer->position());
    }
}

void PlayerScene::centerOfPoint(engine::Vec2 tile) {
    if (!m_worldLayer) {
        return;
    }
    const float zoom = m_worldLayer->scale();
    const int x = static_cast<int>(countSceneX(tile.x, tile.y));
    const int y = static_cast<int>(countSceneY(tile.x, tile.y));
    // setCenterPos takes scaled coordinates, so a scene x of 300 at zoom 1.5 is passed as 450.
    setCenterPos(static_cast<float>(x) * zoom, static_cast<float>(y) * zoom);
}

void PlayerScene::centerOfTownhall() {
    for (const auto& building : m_buildings) {
        if (building_id::isTownHall(building->buildingId)) {
            centerOfBuilding(building.get());
            return;
        }
    }
}

// A new node takes the current scale and position at once instead of waiting for the next camera
// move; null detaches the old one.
void PlayerScene::setBuildUI(engine::Node* node) {
    m_buildUI = node;
    if (node && m_worldLayer) {
        node->setScale(m_scale);
        node->setPosition(m_worldLayer->position().x, m_worldLayer->position().y);
    }
}

// While a pinch lasts, spring-back is off and a running shake or pan glide is stopped, so nothing
// else moves the layer. setUpDownAction1 checks m_pinching and starts no new shake meanwhile.
void PlayerScene::chgScaleMode(bool on) {
    if (m_worldLayer) {
        m_worldLayer->setSpringBackEnabled(!on);
    }
    m_pinching = on;
    if (on && m_shakeAction) {
        if (m_worldLayer) {
            m_worldLayer->stopAction(m_shakeAction.get());
        }
        m_shakeAction.reset();
    }
    if (on) {
        clearTouchMoving();
    }
}

void PlayerScene::onScaleEnd() {
    constexpr float kSpringSeconds = 1.0f;
    // Only a zoom beyond the normal scale springs back; a smaller one is left as it is.
    if (m_worldLayer && m_worldLayer->scale() > lumen::WorldSceneNode::kNormalScale) {
        m_worldLayer->runAction(engine::ScaleTo::create(kSpringSeconds, lumen::WorldSceneNode::kNormalScale));
    }
}

void PlayerScene::clearTouchMoving() {
    if (m_panInertia && m_worldLayer) {
        m_worldLayer->stopAction(m_panInertia.get());
    }
    m_panInertia.reset();
}

void PlayerScene::addTouchMoving(int, int, float) {}

bool PlayerScene::screenToTile(engine::Vec2& out, float screenX, float screenY) const {
    // Written as a negation so that a NaN scale is refused too. The caller then gets false and the
    // off-grid tile (-1, -1).
    if (!m_worldLayer || !(m_scale > 0)) {
        out = engine::Vec2(-1, -1);
        return false;
    }
    const engine::Vec2 world = screenToWorld(engine::Vec2(screenX, screenY));
    return countTilePos(out, static_cast<int>(world.x), static_cast<int>(world.y));
}

// Inverse of worldToScreen. With the layer at 100 and scale 2, screen 500 gives world 200, and 200
// * 2 + 100 leads back to 500. A scale that isn't positive counts as 1, which avoids a division by
// zero.
engine::Vec2 PlayerScene::screenToWorld(engine::Vec2 screen) const {
    const engine::Vec2 at = m_worldLayer ? m_worldLayer->position() : engine::Vec2();
    const float scale = m_scale > 0 ? m_scale : 1.0f;
    return engine::Vec2((screen.x - at.x) / scale, (screen.y - at.y) / scale);
}

engine::Vec2 PlayerScene::worldToScreen(engine::Vec2 world) const {
    const engine::Vec2 at = m_worldLayer ? m_worldLayer->position() : engine::Vec2();
    const float scale = m_scale > 0 ? m_scale : 1.0f;
    return engine::Vec2(world.x * scale + at.x, world.y * scale + at.y);
}

void PlayerScene::onFixPos(float& x, float& y) const {
    if (m_worldLayer) {
        m_worldLayer->fixPos(x, y);
    }
}

}  // namespace fort
