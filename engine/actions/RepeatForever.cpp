/*
 * Steps an inner action and restarts it on the same target whenever it is done, passing on the
 * time it ran over. It has no end of its own, so only stop or the loss of the target ends it.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        ENGINE_CHECK_FAILED("null action to repeat");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const {
    return create(m_action->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = m_action->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_action->startWithTarget(target);
}

void RepeatForever::stop() {
    m_action->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target()) {
        return;  // not running: there is nothing to start the parts on
    }
    const unsigned run = runChanges();
    m_action->step(dt);
    // The run is compared first: if the step stopped or restarted this action, the inner one must
    // not be restarted here.
    while (runChanges() == run && m_action->isDone()) {
        // Read before the restart: 1.25 elapsed of a duration of 1 leaves 0.25 for the next round.
        const double left = m_action->elapsed() - m_action->duration();
        m_action->stop();
        m_action->startWithTarget(target());
        // An action without length could be done after each step and keep this loop going.
        if (m_action->duration() <= 0) {
            return;
        }
        m_action->step(static_cast<float>(left));
    }
}

}  // namespace engine
