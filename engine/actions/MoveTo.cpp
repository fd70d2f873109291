/*
 * Moves a node from its position at the start to a fixed point; a position set by other code in
 * between is overwritten.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 end) {
    return autoreleased(new MoveTo(duration, end));
}

MoveTo* MoveTo::clone() const {
    return create(duration(), m_end);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
}

void MoveTo::update(float t) {
    if (Node* node = target()) {
        // Rounding could make the interpolation miss m_end slightly.
        node->setPosition(t >= 1 ? m_end : m_start + (m_end - m_start) * t);
    }
}

}  // namespace engine
