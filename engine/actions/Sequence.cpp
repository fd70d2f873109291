/*
 * Chains actions on one time line. create adds up the durations into end times, and update turns t
 * into seconds, finishes each action whose end has passed and gives the one after it its share.
 * Actions are started lazily by startNext, each when its turn comes, so it sees the target as the
 * earlier ones left it.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> held;
    std::vector<double> ends;
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            ENGINE_CHECK_FAILED("null action in a sequence");
            return nullptr;
        }
        // Running ends: durations 1, 0 and 2 give 1, 1 and 3.
        total += action->duration();
        held.emplace_back(action);
        ends.push_back(total);
    }
    return autoreleased(new Sequence(std::move(held), std::move(ends), static_cast<float>(total)));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, std::vector<double> ends, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)), m_ends(std::move(ends)) {}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions) {
        copies.push_back(action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No action is started here; the first update does that.
    m_current = -1;
    m_currentFinished = false;
}

void Sequence::stop() {
    // A finished action was already stopped by update.
    if (m_current >= 0 && !m_currentFinished) {
        m_actions[static_cast<std::size_t>(m_current)]->stop();
    }
    m_current = -1;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target()) {
        return;  // not running: there is nothing to start the parts on
    }
    const bool atEnd = t >= 1;
    const double now = static_cast<double>(t) * duration();
    const unsigned run = runChanges();
    while (true) {
        if ((m_current < 0 || m_currentFinished) && !startNext()) {
            return;
        }
        FiniteTimeAction& action = *m_running;
        // With durations 1 and 2, t = 0.5 is 1.5 s: the first is finished, the second gets 0.25.
        // atEnd is needed because the float total can round below the last end.
        if (atEnd || now >= m_runningEnd) {
            action.update(1);
            if (runChanges() != run) {
                return;  // stopped or restarted by what the action called
            }
            // Set before the stop, so that a stop of the sequence made from inside it does not
            // stop this action again.
            m_currentFinished = true;
            action.stop();
            continue;
        }
        const double length = m_runningEnd - m_runningStart;
        // If t runs back to before this action's start it is held at 0; the sequence does not
        // return to an earlier action.
        action.update(
            static_cast<float>(length > 0 ? std::clamp((now - m_runningStart) / length, 0.0, 1.0) : 1.0));
        return;
    }
}

bool Sequence::startNext() {
    // Also covers an empty list: -1 + 1 >= 0. After the last action m_current stays put, so
    // further updates do nothing.
    if (m_current + 1 >= static_cast<int>(m_actions.size())) {
        return false;
    }
    ++m_current;
    m_currentFinished = false;
    const auto index = static_cast<std::size_t>(m_current);
    m_running = m_actions[index].get();
    m_runningStart = index == 0 ? 0.0 : m_ends[index - 1];
    m_runningEnd = m_ends[index];
    m_running->startWithTarget(target());
    return true;
}

}  // namespace engine
