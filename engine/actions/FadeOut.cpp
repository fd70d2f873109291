/*
 * Fades to opacity 0 through FadeTo; the reverse goes to 255, not to the opacity it started from.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

FadeOut* FadeOut::clone() const {
    return create(duration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration());
}

}  // namespace engine
