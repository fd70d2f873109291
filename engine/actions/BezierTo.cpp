/*
 * Runs a curve of absolute points by turning it into offsets at the start and leaving the stepping
 * to BezierBy.
 */
#include "engine/actions/BezierTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierPath& path) {
    return autoreleased(new BezierTo(duration, path));
}

BezierTo* BezierTo::clone() const {
    return create(duration(), m_absolute);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Vec2 start = startPoint();
    // m_absolute itself stays unchanged, so a later start can measure from another position.
    setRelativePath({m_absolute.control1 - start, m_absolute.control2 - start, m_absolute.end - start});
}

}  // namespace engine
