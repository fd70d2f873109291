/*
 * Eases an inner action along a sine, so half-way in time is already about 0.71 of the way.
 */
#include "engine/actions/EaseSineOut.h"

#include "engine/actions/EaseCurves.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* inner) {
    if (!inner) {
        ENGINE_CHECK_FAILED("null action to ease");
        return nullptr;
    }
    return autoreleased(new EaseSineOut(inner));
}

EaseSineOut* EaseSineOut::clone() const {
    // The copy gets its own inner action.
    return create(innerAction()->clone());
}

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* back = innerAction()->reverse();
    // Slow-end played backwards is slow-start, hence EaseSineIn; null if the inner action cannot
    // be reversed.
    return back ? EaseSineIn::create(back) : nullptr;
}

float EaseSineOut::curve(float t) const {
    return ease::sineOut(t);
}

}  // namespace engine
