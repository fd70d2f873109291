/*
 * Runs several actions on one target at once. All are started together; update converts the common
 * t into seconds and then into each action's own progress. m_finished marks those already ended,
 * so that neither update nor stop touches them again in the same run.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> held;
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            ENGINE_CHECK_FAILED("null action in a spawn");
            return nullptr;
        }
        longest = std::max(longest, action->duration());
        held.emplace_back(action);
    }
    return autoreleased(new Spawn(std::move(held), longest));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)), m_finished(m_actions.size(), false) {}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : m_actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back) {
            return nullptr;
        }
        // With durations 1 and 3, the short action ended 2 s early, so its reverse is put behind a
        // delay of 2 s.
        const float wait = duration() - action->duration();
        reversed.push_back(wait > 0 ? Sequence::create(DelayTime::create(wait), back) : back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared so that the same object can run again.
    std::fill(m_finished.begin(), m_finished.end(), false);
    for (const auto& action : m_actions) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i]) {
            // Marked before the call, so a nested stop passes over this action.
            m_finished[i] = true;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target()) {
        return;  // not running: there is nothing to start the parts on
    }
    const bool atEnd = t >= 1;
    const double now = static_cast<double>(t) * duration();
    const unsigned run = runChanges();
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i]) {
            continue;
        }
        FiniteTimeAction& action = *m_actions[i];
        const double length = action.duration();
        // With a spawn of 4 s and a part of 2 s, t = 0.25 gives 0.5 and t = 0.5 finishes the part.
        // A part without length finishes at the first update, which also avoids dividing by zero.
        const double local = atEnd || length <= 0 ? 1.0 : std::min(1.0, now / length);
        action.update(static_cast<float>(local));
        // A callback may have stopped or restarted the spawn; marking a part finished now would
        // spoil the flags of the new run.
        if (runChanges() != run) {
            return;
        }
        if (local >= 1) {
            m_finished[i] = true;
            action.stop();
        }
    }
}

}  // namespace engine
