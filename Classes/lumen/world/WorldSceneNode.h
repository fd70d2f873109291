#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "lumen/world/WorldClamp.h"

namespace lumen {

// The node that carries the map world. Its position and scale are kept so
// that the screen always shows a part of the rectangle from (-margin) to
// (world - margin) in node units; the zoom stays between the scale at which
// that rectangle just covers the screen and the maximum, and springs back to
// the normal scale after a pinch that went past it.
//
// Three spaces: screen (the window's points; the position is the screen
// point of the node's origin), node (the world content) and scaled (node
// points times the current scale; the screen point Q shows the scaled point
// Q - position). The screen is the director's design area.
class WorldSceneNode : public engine::Node {
public:
    static constexpr float kNormalScale = 1.0f;
    static constexpr float kMaxScale = 1.3f;
    static constexpr float kSpringTime = 0.05f;

    // Autoreleased, or null for a world without area.
    static WorldSceneNode* create(float marginX, float marginY, float worldWidth, float worldHeight);
    using Node::init;
    bool init(float marginX, float marginY, float worldWidth, float worldHeight);

    // Clamps a candidate position in place.
    void fixPos(float& x, float& y) const;
    void chgPos(float x, float y);
    // Clamps a candidate scale in place.
    void fixScale(float& scale) const;

    // The scaled point at the screen centre.
    engine::Vec2 getCenterPos() const;
    // Puts the scaled point at the screen centre, as far as the clamp allows.
    void chgCenterPos(float cx, float cy);
    // The scaled point under the screen point; remembers it as the pinch point.
    engine::Vec2 getCenterPosEx(engine::Vec2 screenPoint);
    // Puts the scaled point under the screen point; remembers it as the pinch point.
    void chgCenterPosEx(float cx, float cy, engine::Vec2 screenPoint);

    // Zooms about the screen centre.
    void chgScale(float scale);
    // Zooms keeping the world point that `scaledPoint` names (at the old
    // scale) under the screen point; on return it holds that point in node units.
    void chgScaleEx(float scale, engine::Vec2& scaledPoint, engine::Vec2 screenPoint);

    // One spring-back step of dt seconds; true when it changed the scale.
    bool onProcScaleAni(float dt);

    // Set and cleared by the owner: the map's touch layer enables it when the
    // touches end, the scale-mode switch clears it while pinching.
    bool isSpringBackEnabled() const { return m_springBack; }
    void setSpringBackEnabled(bool enabled) { m_springBack = enabled; }

    engine::Vec2 pinchPoint() const { return m_pinchPoint; }
    engine::Vec2 margin() const { return m_margin; }
    engine::Size worldSize() const { return m_worldSize; }

private:
    WorldFrame frame() const;
    engine::Size viewSize() const;

    engine::Vec2 m_margin;
    engine::Size m_worldSize;
    engine::Vec2 m_pinchPoint;
    bool m_springBack = false;
};

}  // namespace lumen
