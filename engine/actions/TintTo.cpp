/*
 * Fades a node's colour from the one it has at the start to a fixed one.
 */
#include "engine/actions/TintTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The difference is taken in float so that falling channels work too: 200 to 100 at 0.5 gives 150.
// The cast drops fractions: 0 to 255 at 0.5 gives 127.
std::uint8_t blend(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(from + (static_cast<float>(to) - from) * t);
}

}  // namespace

TintTo* TintTo::create(float duration, Color3B color) {
    return autoreleased(new TintTo(duration, color));
}

TintTo* TintTo::clone() const {
    return create(duration(), m_end);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->color();
}

void TintTo::update(float t) {
    if (Node* node = target()) {
        node->setColor(t >= 1 ? m_end
                              : Color3B(blend(m_start.r, m_end.r, t), blend(m_start.g, m_end.g, t),
                                        blend(m_start.b, m_end.b, t)));
    }
}

}  // namespace engine
