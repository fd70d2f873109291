/*
 * Turns a node to a given angle, choosing the direction once at the start.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

RotateTo* RotateTo::clone() const {
    return create(duration(), m_end);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->rotation();
    // From 350 to 10 the difference is -340, which becomes a turn of +20; the last update then
    // sets 10, not 370.
    float turn = std::fmod(m_end - m_start, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn < -180) {
        turn += 360;
    }
    m_turn = turn;
}

void RotateTo::update(float t) {
    if (Node* node = target()) {
        node->setRotation(t >= 1 ? m_end : m_start + m_turn * t);
    }
}

}  // namespace engine
