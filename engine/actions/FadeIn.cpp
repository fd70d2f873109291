/*
 * Fades to opacity 255 through FadeTo; the reverse goes to 0, not to the opacity it started from.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

FadeIn* FadeIn::clone() const {
    return create(duration());
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration());
}

}  // namespace engine
