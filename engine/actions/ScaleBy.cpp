/*
 * Scales a node by factors relative to the scale it has at the start, each axis on its own.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return autoreleased(new ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const {
    return create(duration(), m_factorX, m_factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // The reverse multiplies by the reciprocal, so factor 4 becomes 0.25; 0 has none.
    if (m_factorX == 0 || m_factorY == 0) {
        return nullptr;
    }
    return create(duration(), 1 / m_factorX, 1 / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleBy::update(float t) {
    if (Node* node = target()) {
        // From scale 2 with factor 3, t = 0.5 gives 2 + (6 - 2) * 0.5 = 4.
        node->setScaleX(m_startX + (m_startX * m_factorX - m_startX) * t);
        node->setScaleY(m_startY + (m_startY * m_factorY - m_startY) * t);
    }
}

}  // namespace engine
