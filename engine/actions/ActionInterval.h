#pragma once

#include <algorithm>

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: every step adds the frame time to the
// elapsed time and applies update(elapsed / duration), held to [0, 1]. The
// first step counts in full. A zero duration completes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

    void startWithTarget(Node* target) override;
    // Final: every interval advances by this one rule, so a repeat calls them
    // directly instead of through the table.
    void step(float dt) final;
    bool isDone() const final { return m_stepped && m_elapsed >= duration(); }

    // Seconds since the start; may pass the duration on the last step.
    double elapsed() const { return m_elapsed; }

    // The progress after `elapsed` seconds of `duration`, held to [0, 1]; a
    // zero duration is complete at once. Shared with what plays intervals by hand.
    static float progressAt(double elapsed, float duration) {
        const double length = duration;
        return static_cast<float>(length > 0 ? std::clamp(elapsed / length, 0.0, 1.0) : 1.0);
    }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double m_elapsed = 0;
    bool m_stepped = false;
};

}  // namespace engine
