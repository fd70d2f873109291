#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slows down at the end: the mirror of EaseIn with the same rate.
class EaseOut : public ActionEase {
public:
    // Null (with a logged check) for a null action.
    static EaseOut* create(ActionInterval* inner, float rate);

    EaseOut* clone() const override;
    // The reversed inner action under the mirrored curve.
    ActionEase* reverse() const override;

protected:
    float curve(float t) const override;

private:
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}

    float m_rate;
};

}  // namespace engine
