#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// A cubic curve from the start point: two control points and the end point.
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// Moves the target along a cubic Bezier curve whose points are measured from
// where the target stands at the start; adds up with other moves, as MoveBy
// does.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierPath& path);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The point of a curve from (0, 0) at progress t.
    static Vec2 pointAt(const BezierPath& path, float t);

protected:
    BezierBy(float duration, const BezierPath& path) : ActionInterval(duration), m_path(path) {}

    // Used by the absolute form, which measures its points at the start.
    void setRelativePath(const BezierPath& path) { m_path = path; }
    Vec2 startPoint() const { return m_start; }

private:
    BezierPath m_path;
    Vec2 m_start;
    Vec2 m_last;
};

}  // namespace engine
