#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action a number of times; each round ends with update(1) and the
// next starts afresh from where the target then stands.
class Repeat : public ActionInterval {
public:
    // Null (with a logged check) for a null action.
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    unsigned times() const { return m_times; }
    // Rounds finished so far.
    unsigned roundsDone() const { return m_round; }

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> m_action;
    unsigned m_times;
    unsigned m_round = 0;
};

}  // namespace engine
