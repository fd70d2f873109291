/*
 * Turns a node by a fixed angle, computed from the rotation read at the start. Unlike MoveBy it
 * does not add up with other changes: each update overwrites a rotation set in between.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

RotateBy* RotateBy::clone() const {
    return create(duration(), m_turn);
}

RotateBy* RotateBy::reverse() const {
    return create(duration(), -m_turn);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->rotation();
}

void RotateBy::update(float t) {
    if (Node* node = target()) {
        node->setRotation(m_start + m_turn * t);
    }
}

}  // namespace engine
