/*
 * Puts all the curves behind one action class that picks its curve by an enum value. Progress goes
 * through the chosen ease function; reversing reverses the inner action and swaps the curve for
 * its mirror.
 */
#include "engine/actions/Eases.h"

#include "engine/actions/EaseCurves.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// The mirror of f is 1 - f(1 - t), so mirroring twice gives the first curve back. A new curve
// needs a case here and in CurveEase::curve.
EaseCurve mirrored(EaseCurve curve) {
    switch (curve) {
        case EaseCurve::SineIn: return EaseCurve::SineOut;
        case EaseCurve::SineOut: return EaseCurve::SineIn;
        case EaseCurve::SineInOut: return EaseCurve::SineInOut;
        case EaseCurve::PowerIn: return EaseCurve::PowerOut;
        case EaseCurve::PowerOut: return EaseCurve::PowerIn;
        case EaseCurve::BackIn: return EaseCurve::BackOut;
        case EaseCurve::BackOut: return EaseCurve::BackIn;
    }
    return curve;
}

}  // namespace

CurveEase* CurveEase::create(EaseCurve curve, ActionInterval* inner, float rate) {
    if (!inner) {
        ENGINE_CHECK_FAILED("null action to ease");
        return nullptr;
    }
    return autoreleased(new CurveEase(curve, inner, rate));
}

CurveEase* CurveEase::clone() const {
    return create(m_curve, innerAction()->clone(), m_rate);
}

ActionEase* CurveEase::reverse() const {
    ActionInterval* back = innerAction()->reverse();
    // The rate is passed on unchanged, since PowerIn and PowerOut mirror each other only at equal
    // rates.
    return back ? create(mirrored(m_curve), back, m_rate) : nullptr;
}

float CurveEase::curve(float t) const {
    switch (m_curve) {
        case EaseCurve::SineIn: return ease::sineIn(t);
        case EaseCurve::SineOut: return ease::sineOut(t);
        case EaseCurve::SineInOut: return ease::sineInOut(t);
        case EaseCurve::PowerIn: return ease::powerIn(t, m_rate);
        case EaseCurve::PowerOut: return ease::powerOut(t, m_rate);
        case EaseCurve::BackIn: return ease::backIn(t);
        case EaseCurve::BackOut: return ease::backOut(t);
    }
    // Reached only for a value outside the enum; progress then stays linear.
    return t;
}

}  // namespace engine
