/*
 * Scales a node in a straight line from its scale at the start to fixed end values, each axis on
 * its own. A scale set by other code in between is overwritten.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const {
    return create(duration(), m_endX, m_endY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->scaleX();
    m_startY = target->scaleY();
}

void ScaleTo::update(float t) {
    if (Node* node = target()) {
        // The end value is set directly, as the interpolation may round to a neighbour of it.
        node->setScaleX(t >= 1 ? m_endX : m_startX + (m_endX - m_startX) * t);
        node->setScaleY(t >= 1 ? m_endY : m_startY + (m_endY - m_startY) * t);
    }
}

}  // namespace engine
