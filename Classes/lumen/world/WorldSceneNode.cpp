/*
 * Moves and zooms the map world by clamping each requested position or scale before it is set.
 * Moves end in chgPos(); both zooms set the clamped scale first and then place the point that
 * should stay put. The bounds are built from the current view size on each use.
 */
#include "lumen/world/WorldSceneNode.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace lumen {

WorldSceneNode* WorldSceneNode::create(const float marginX, const float marginY, const float worldWidth,
                                       const float worldHeight) {
    return engine::createInitialized<WorldSceneNode>(marginX, marginY, worldWidth, worldHeight);
}

bool WorldSceneNode::init(const float marginX, const float marginY, const float worldWidth, const float worldHeight) {
    if (!Node::init()) {
        return false;
    }
    // The scale clamp divides by the world size.
    if (!(worldWidth > 0) || !(worldHeight > 0)) {
        engine::logError("world layer: refused a world of %g x %g", worldWidth, worldHeight);
        return false;
    }
    // Makes the position the screen point of the node's origin, which the clamp and the centre
    // arithmetic rely on.
    setAnchorPoint({0, 0});
    m_margin = {marginX, marginY};
    m_worldSize = {worldWidth, worldHeight};
    return true;
}

engine::Size WorldSceneNode::viewSize() const {
    return engine::Director::instance().designSize();
}

WorldFrame WorldSceneNode::frame() const {
    return {m_margin, m_worldSize, viewSize()};
}

void WorldSceneNode::fixPos(float& x, float& y) const {
    const engine::Vec2 clamped = clampWorldPosition({x, y}, scale(), frame());
    x = clamped.x;
    y = clamped.y;
}

void WorldSceneNode::chgPos(float x, float y) {
    fixPos(x, y);
    setPosition(x, y);
}

void WorldSceneNode::fixScale(float& scale) const {
    scale = clampWorldScale(scale, kMaxScale, frame());
}

engine::Vec2 WorldSceneNode::getCenterPos() const {
    const engine::Size view = viewSize();
    // A view 960 wide with the node at x -200 has the scaled x 480 + 200 = 680 at its centre.
    return {view.width / 2 - position().x, view.height / 2 - position().y};
}

void WorldSceneNode::chgCenterPos(const float cx, const float cy) {
    const engine::Size view = viewSize();
    chgPos(view.width / 2 - cx, view.height / 2 - cy);
}

engine::Vec2 WorldSceneNode::getCenterPosEx(const engine::Vec2 screenPoint) {
    m_pinchPoint = screenPoint;
    return screenPoint - position();
}

void WorldSceneNode::chgCenterPosEx(const float cx, const float cy, const engine::Vec2 screenPoint) {
    m_pinchPoint = screenPoint;
    chgPos(screenPoint.x - cx, screenPoint.y - cy);
}

void WorldSceneNode::chgScale(float newScale) {
    // Taken before setScale(), because it must be divided by the old scale. From scale 1 to 1.2 a
    // centre x of 680 becomes 816, and in a view 960 wide the node moves to 480 - 816 = -336,
    // before the clamp.
    const engine::Vec2 centre = getCenterPos() / scale();
    fixScale(newScale);
    // Must come before the move, as fixPos() clamps with the node's current scale.
    setScale(newScale);
    const engine::Vec2 scaled = centre * newScale;
    chgCenterPos(scaled.x, scaled.y);
}

void WorldSceneNode::chgScaleEx(float newScale, engine::Vec2& scaledPoint, const engine::Vec2 screenPoint) {
    scaledPoint = scaledPoint / scale();
    fixScale(newScale);
    setScale(newScale);
    const engine::Vec2 scaled = scaledPoint * newScale;
    chgCenterPosEx(scaled.x, scaled.y, screenPoint);
}

bool WorldSceneNode::onProcScaleAni(const float dt) {
    if (!m_springBack || !(scale() > kNormalScale)) {
        return false;
    }
    // Goes through chgScale(), so the spring-back holds the screen centre, not the pinch point.
    chgScale(springBackScale(scale(), kNormalScale, kMaxScale, kSpringTime, dt));
    return true;
}

}  // namespace lumen
