#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action of no duration: its first step applies update(1) and ends it.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_done = false;
    }
    void step(float) override {
        m_done = true;
        update(1);
    }
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool m_done = false;
};

}  // namespace engine
