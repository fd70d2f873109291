/*
 * Eases an inner action along half a cosine wave: a quarter of the time gives about 0.15.
 */
#include "engine/actions/EaseSineInOut.h"

#include "engine/actions/EaseCurves.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    if (!inner) {
        ENGINE_CHECK_FAILED("null action to ease");
        return nullptr;
    }
    return autoreleased(new EaseSineInOut(inner));
}

EaseSineInOut* EaseSineInOut::clone() const {
    return create(innerAction()->clone());
}

ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* back = innerAction()->reverse();
    // The curve is its own mirror (0.15 at 0.25, 0.85 at 0.75), so the same ease serves; null if
    // the inner action has no reverse.
    return back ? EaseSineInOut::create(back) : nullptr;
}

float EaseSineInOut::curve(float t) const {
    return ease::sineInOut(t);
}

}  // namespace engine
