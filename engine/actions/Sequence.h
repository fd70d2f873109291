#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions one after another; its duration is the sum of theirs. A step
// that crosses several of them finishes each one passed (update(1), so every
// call-back on the way is made once) before it moves into the next.
class Sequence : public ActionInterval {
public:
    // Null (with a logged check) when an entry is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }

    Sequence* clone() const override;
    // The reversed actions in reverse order; null when one has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Sequence(std::vector<RefPtr<FiniteTimeAction>> actions, std::vector<double> ends, float duration);

    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    // When each action ends, in seconds from the start.
    std::vector<double> m_ends;
    // Moves on to the next action; false when there is none.
    bool startNext();

    // The action now running or just finished; -1 before the first.
    int m_current = -1;
    bool m_currentFinished = false;
    // Its action and span, copied out of the lists: a step then reads nothing
    // but this object and that action.
    FiniteTimeAction* m_running = nullptr;
    double m_runningStart = 0;
    double m_runningEnd = 0;
};

}  // namespace engine
