#pragma once

#include "engine/base/Geometry.h"

namespace fort {

// Segment tests on the logic grid, in cells (single precision).

// The side of P from the line through A and B: the sign of
// (P - B) x (A - B), truncated to a whole number first, so a cross product
// below 1 in magnitude counts as on the line (0).
int PointAtLineLeftRight(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b);

// The segments P1P2 and Q1Q2 meet; touching and collinear count as meeting.
bool IsTwoLineIntersect(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2);

// The segment meets either diagonal of the rectangle.
bool IsLineIntersectRect(engine::Vec2 p1, engine::Vec2 p2, const engine::Rect& rect);

}  // namespace fort
