#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: progress to the power of the rate.
class EaseIn : public ActionEase {
public:
    // Null (with a logged check) for a null action.
    static EaseIn* create(ActionInterval* inner, float rate);

    EaseIn* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;

protected:
    float curve(float t) const override;

private:
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}

    float m_rate;
};

}  // namespace engine
