/*
 * Supplies only a duration to ActionInterval; waiting has no direction, so the reverse is a plain
 * copy.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

DelayTime* DelayTime::clone() const {
    return create(duration());
}

DelayTime* DelayTime::reverse() const {
    return clone();
}

}  // namespace engine
