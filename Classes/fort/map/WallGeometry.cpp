/*
 * Decides whether segments meet from the signs of cross products alone, without computing a
 * meeting point; the rectangle test runs the segment test on both diagonals.
 */
#include "fort/map/WallGeometry.h"

namespace fort {

int PointAtLineLeftRight(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const float cross = (p.x - b.x) * (a.y - b.y) - (p.y - b.y) * (a.x - b.x);
    // With A (0, 0), B (2, 0) and P (1, 0.4) the cross product is 0.8, which truncates to 0.
    const int whole = static_cast<int>(cross);
    return (whole > 0) - (whole < 0);
}

bool IsTwoLineIntersect(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 q1, engine::Vec2 q2) {
    // The product is 1 only when P1 and P2 lie strictly on the same side of Q's line.
    if (PointAtLineLeftRight(q1, q2, p1) * PointAtLineLeftRight(q1, q2, p2) > 0) {
        return false;
    }
    return PointAtLineLeftRight(p1, p2, q1) * PointAtLineLeftRight(p1, p2, q2) <= 0;
}

bool IsLineIntersectRect(engine::Vec2 p1, engine::Vec2 p2, const engine::Rect& rect) {
    const engine::Vec2 lowLow(rect.minX(), rect.minY());
    const engine::Vec2 highHigh(rect.maxX(), rect.maxY());
    const engine::Vec2 lowHigh(rect.minX(), rect.maxY());
    const engine::Vec2 highLow(rect.maxX(), rect.minY());
    return IsTwoLineIntersect(p1, p2, lowLow, highHigh) || IsTwoLineIntersect(p1, p2, lowHigh, highLow);
}

}  // namespace fort
