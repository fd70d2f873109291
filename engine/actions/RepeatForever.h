#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action again and again until stopped; time left over at the end of
// a round goes into the next. An action of no duration runs once per step.
class RepeatForever : public Action {
public:
    // Null (with a logged check) for a null action.
    static RepeatForever* create(ActionInterval* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* innerAction() const { return m_action.get(); }

private:
    explicit RepeatForever(ActionInterval* action) : m_action(action) {}

    RefPtr<ActionInterval> m_action;
};

}  // namespace engine
