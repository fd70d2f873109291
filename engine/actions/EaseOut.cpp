/*
 * Eases an inner action with the mirrored power curve: with rate 2, half-way becomes 0.75.
 */
#include "engine/actions/EaseOut.h"

#include "engine/actions/EaseCurves.h"
#include "engine/actions/EaseIn.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    if (!inner) {
        ENGINE_CHECK_FAILED("null action to ease");
        return nullptr;
    }
    return autoreleased(new EaseOut(inner, rate));
}

EaseOut* EaseOut::clone() const {
    // The inner action is cloned as well, so each ease has its own.
    return create(innerAction()->clone(), m_rate);
}

ActionEase* EaseOut::reverse() const {
    ActionInterval* back = innerAction()->reverse();
    // Played backwards, 1 - (1 - t)^rate becomes t^rate, hence EaseIn with the same rate.
    return back ? EaseIn::create(back, m_rate) : nullptr;
}

float EaseOut::curve(float t) const {
    return ease::powerOut(t, m_rate);
}

}  // namespace engine
