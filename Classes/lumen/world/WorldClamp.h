#pragma once

#include "engine/base/Geometry.h"

namespace lumen {

// The arithmetic of the world layer, free of any node: the screen shows the
// node rectangle from (-margin) to (world - margin), as far as the scale allows.
// Positions are the screen point of the node's origin; the view is the window
// in screen points.
struct WorldFrame {
    engine::Vec2 margin;
    engine::Size world;
    engine::Size view;
};

// One axis of the position clamp. The far bound is applied last, so a window
// wider than the world keeps the world's far edge at the window's far edge.
float clampWorldAxis(float candidate, float scale, float margin, float worldLength, float viewLength);
engine::Vec2 clampWorldPosition(engine::Vec2 candidate, float scale, const WorldFrame& frame);

// Above the maximum gives the maximum; below the scale at which the world
// just covers the view gives that scale.
float clampWorldScale(float candidate, float maximum, const WorldFrame& frame);
// The scale at which the world just covers the view.
float coveringScale(const WorldFrame& frame);

// One spring-back step from a scale above normal: the whole way from the
// maximum down to normal takes springTime seconds; never below normal.
float springBackScale(float scale, float normal, float maximum, float springTime, float dt);

}  // namespace lumen
