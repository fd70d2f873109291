/*
 * Moves a node along a curve held as offsets from its starting point. Starting records the
 * position; each update adds the curve's offset to it.
 */
#include "engine/actions/BezierBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

BezierBy* BezierBy::create(float duration, const BezierPath& path) {
    return autoreleased(new BezierBy(duration, path));
}

BezierBy* BezierBy::clone() const {
    return create(duration(), m_path);
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked from its end back to the start.
    const Vec2 back = Vec2() - m_path.end;
    // Shifts all points so the old end becomes the origin: with end (10, 0), a control2 of (8, 5)
    // becomes the first control, (-2, 5).
    return create(duration(), {m_path.control2 + back, m_path.control1 + back, back});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
    m_last = m_start;
}

void BezierBy::update(float t) {
    if (Node* node = target()) {
        // Whatever moved the node since the last step shifts the curve's origin too, so
        // simultaneous moves add up.
        m_start += node->position() - m_last;
        m_last = m_start + pointAt(m_path, t);
        node->setPosition(m_last);
    }
}

Vec2 BezierBy::pointAt(const BezierPath& path, float t) {
    const double u = 1.0 - t;
    const double w1 = 3.0 * t * u * u;
    const double w2 = 3.0 * t * t * u;
    const double w3 = static_cast<double>(t) * t * t;
    return {static_cast<float>(w1 * path.control1.x + w2 * path.control2.x + w3 * path.end.x),
            static_cast<float>(w1 * path.control1.y + w2 * path.control2.y + w3 * path.end.y)};
}

}  // namespace engine
