#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Base of the eases: runs an inner action over the same duration with its
// progress bent by a time curve.
class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* innerAction() const { return m_inner.get(); }

protected:
    explicit ActionEase(ActionInterval* inner) : ActionInterval(inner->duration()), m_inner(inner) {}
    virtual float curve(float t) const = 0;

private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace engine
