#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// The time curves an ease can bend its inner action with.
enum class EaseCurve { SineIn, SineOut, SineInOut, PowerIn, PowerOut, BackIn, BackOut };

// An ease over one of the curves above; its reverse runs the reversed inner
// action under the mirrored curve (in and out swap, in-out stays).
class CurveEase : public ActionEase {
public:
    // Null (with a logged check) for a null action. The rate is the power of
    // the power curves and is ignored by the others.
    static CurveEase* create(EaseCurve curve, ActionInterval* inner, float rate = 2.0f);

    CurveEase* clone() const override;
    ActionEase* reverse() const override;
    EaseCurve curveKind() const { return m_curve; }

protected:
    float curve(float t) const override;

private:
    CurveEase(EaseCurve curve, ActionInterval* inner, float rate)
        : ActionEase(inner), m_curve(curve), m_rate(rate) {}

    EaseCurve m_curve;
    float m_rate;
};

// The named eases, as call sites read them.
struct EaseSineIn {
    static CurveEase* create(ActionInterval* inner) { return CurveEase::create(EaseCurve::SineIn, inner); }
};
struct EaseSineOut {
    static CurveEase* create(ActionInterval* inner) { return CurveEase::create(EaseCurve::SineOut, inner); }
};
struct EaseSineInOut {
    static CurveEase* create(ActionInterval* inner) { return CurveEase::create(EaseCurve::SineInOut, inner); }
};
// Progress to the power of the rate, and its mirror.
struct EaseIn {
    static CurveEase* create(ActionInterval* inner, float rate) {
        return CurveEase::create(EaseCurve::PowerIn, inner, rate);
    }
};
struct EaseOut {
    static CurveEase* create(ActionInterval* inner, float rate) {
        return CurveEase::create(EaseCurve::PowerOut, inner, rate);
    }
};

// A little pull-back before the start, a little overshoot before the end.
struct EaseBackIn {
    static CurveEase* create(ActionInterval* inner) { return CurveEase::create(EaseCurve::BackIn, inner); }
};
struct EaseBackOut {
    static CurveEase* create(ActionInterval* inner) { return CurveEase::create(EaseCurve::BackOut, inner); }
};

}  // namespace engine
