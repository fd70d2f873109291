/*
 * Eases an inner action along 1 - cos, so half-way in time is only about 0.29 of the way.
 */
#include "engine/actions/EaseSineIn.h"

#include "engine/actions/EaseCurves.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    if (!inner) {
        ENGINE_CHECK_FAILED("null action to ease");
        return nullptr;
    }
    return autoreleased(new EaseSineIn(inner));
}

EaseSineIn* EaseSineIn::clone() const {
    // The copy gets its own inner action.
    return create(innerAction()->clone());
}

ActionEase* EaseSineIn::reverse() const {
    ActionInterval* back = innerAction()->reverse();
    // Slow-start played backwards is slow-end, hence EaseSineOut; null if the inner action cannot
    // be reversed.
    return back ? EaseSineOut::create(back) : nullptr;
}

float EaseSineIn::curve(float t) const {
    return ease::sineIn(t);
}

}  // namespace engine
