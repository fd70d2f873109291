/*
 * Eases an inner action by raising its progress to a power: with rate 2, half-way becomes 0.25.
 */
#include "engine/actions/EaseIn.h"

#include "engine/actions/EaseCurves.h"
#include "engine/actions/EaseOut.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* inner, float rate) {
    if (!inner) {
        ENGINE_CHECK_FAILED("null action to ease");
        return nullptr;
    }
    return autoreleased(new EaseIn(inner, rate));
}

EaseIn* EaseIn::clone() const {
    // Clones the inner action too, so the two eases do not share one.
    return create(innerAction()->clone(), m_rate);
}

ActionEase* EaseIn::reverse() const {
    ActionInterval* back = innerAction()->reverse();
    // An inner action without a reverse makes this null as well.
    return back ? EaseOut::create(back, m_rate) : nullptr;
}

float EaseIn::curve(float t) const {
    return ease::powerIn(t, m_rate);
}

}  // namespace engine
