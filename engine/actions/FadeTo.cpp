/*
 * Interpolates a node's opacity from the value read at the start to a fixed end.
 */
#include "engine/actions/FadeTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const {
    return create(duration(), m_end);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->opacity();
}

void FadeTo::update(float t) {
    if (Node* node = target()) {
        const float value = m_start + (static_cast<float>(m_end) - m_start) * t;
        // Truncation turns 127.5 into 127; at the end m_end is written directly, so rounding
        // cannot miss it.
        node->setOpacity(t >= 1 ? m_end : static_cast<std::uint8_t>(value));
    }
}

}  // namespace engine
