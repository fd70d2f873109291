/*
 * Moves a node along a chain of parabolas laid over a straight displacement. Each update takes the
 * whole offset from t and first folds into m_start what other code did to the position.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, unsigned jumps) {
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

JumpBy* JumpBy::clone() const {
    return create(duration(), m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const {
    return create(duration(), Vec2() - m_delta, m_height, m_jumps);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->position();
    m_last = m_start;
}

void JumpBy::update(float t) {
    Node* node = target();
    if (!node) {
        return;
    }
    // The part of the current hop; 0 again at every landing.
    const double hop = std::fmod(static_cast<double>(t) * m_jumps, 1.0);
    // The factor 4 makes the peak exactly m_height: with 2 jumps, t = 0.25 gives hop 0.5 and full
    // lift, t = 0.5 gives none.
    const double lift = m_height * 4.0 * hop * (1.0 - hop);
    m_start += node->position() - m_last;
    m_last = m_start + Vec2(m_delta.x * t, static_cast<float>(lift + m_delta.y * t));
    node->setPosition(m_last);
}

}  // namespace engine
