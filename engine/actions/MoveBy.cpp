/*
 * Moves a node by a fixed offset, recomputed from t at each update on top of a start point that
 * follows outside changes.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return autoreleased(new MoveBy(duration, delta));
}

MoveBy* MoveBy::clone() const {
    return create(duration(), m_delta);
}

MoveBy* MoveBy::reverse() const {
    return create(duration(), Vec2() - m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
    m_last = m_start;
}

void MoveBy::update(float t) {
    if (Node* node = target()) {
        // If other code moved the node by 3 since m_last, the start shifts by 3 and that move
        // survives.
        m_start += node->position() - m_last;
        m_last = m_start + m_delta * t;
        node->setPosition(m_last);
    }
}

}  // namespace engine
