#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float duration() const { return m_duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    // Negative or undefined durations count as 0.
    explicit FiniteTimeAction(float duration) : m_duration(duration > 0 ? duration : 0.0f) {}

private:
    float m_duration;
};

}  // namespace engine
