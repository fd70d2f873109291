/*
 * Turns accumulated frame time into progress.
 */
#include "engine/actions/ActionInterval.h"

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    // Until a step sets this, even a zero duration is not done.
    m_stepped = false;
}

void ActionInterval::step(float dt) {
    m_stepped = true;
    m_elapsed += dt;
    update(progressAt(m_elapsed, duration()));
}

}  // namespace engine
