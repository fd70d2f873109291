/*
 * Plays one inner action several times inside a single interval. The progress t is scaled to a
 * count of rounds, and update finishes every round passed before it sets the progress within the
 * current one. m_round carries the position between updates.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        ENGINE_CHECK_FAILED("null action to repeat");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->duration()) * times)),
      m_action(action),
      m_times(times) {}

Repeat* Repeat::clone() const {
    return create(m_action->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = m_action->reverse();
    return back ? create(back, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_round = 0;
    if (m_times > 0) {
        m_action->startWithTarget(target);
    }
}

void Repeat::stop() {
    // Once m_round equals m_times the last round was already stopped in update, so the inner
    // action is not stopped twice.
    if (m_round < m_times) {
        m_action->stop();
    }
    m_round = m_times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target()) {
        return;  // not running: there is nothing to start the parts on
    }
    const bool atEnd = t >= 1;
    const double now = static_cast<double>(t) * m_times;
    const unsigned run = runChanges();
    while (m_round < m_times) {
        // With 3 times and t = 0.5, now is 1.5: round 0 is finished, then round 1 gets 0.5. At the
        // end rounding must not leave a round open.
        if (atEnd || now >= m_round + 1.0) {
            m_action->update(1);
            // The inner action may have stopped or restarted this one; m_round then belongs to
            // another run.
            if (runChanges() != run) {
                return;
            }
            m_action->stop();
            ++m_round;
            if (m_round < m_times) {
                m_action->startWithTarget(target());
            }
            continue;
        }
        m_action->update(static_cast<float>(now - m_round));
        return;
    }
}

}  // namespace engine
