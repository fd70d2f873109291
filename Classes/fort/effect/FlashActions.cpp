/*
 * Turns the progress of a timed action into a level that rises and falls again, and puts it on the
 * target node as a grey colour or as an opacity. The base class works out the level in levelAt;
 * update hands it to the subclass's apply, and does nothing without a target.
 */
#include "fort/effect/FlashActions.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace fort {

int Action_Flash::levelAt(float t) const {
    // From 100 to 200, both t = 0.25 and t = 0.75 give 150, and t = 1 is back at 100. The clamp
    // lets apply narrow the level to a byte without wrapping.
    const double s = t <= 0.5f ? t : 1.0 - t;
    const double level = m_from + 2.0 * (m_to - m_from) * s;
    return std::clamp(static_cast<int>(level), 0, 255);
}

void Action_Flash::update(float t) {
    if (engine::Node* const node = target()) {
        apply(*node, levelAt(t));
    }
}

Action_GrayFlash* Action_GrayFlash::create(float duration, int from, int to) {
    auto* const action = new Action_GrayFlash(duration, from, to);
    action->autorelease();
    return action;
}

Action_GrayFlash* Action_GrayFlash::clone() const {
    return create(duration(), fromLevel(), toLevel());
}

// The pulse is the same played backwards, so a copy serves as its reverse.
Action_GrayFlash* Action_GrayFlash::reverse() const {
    return clone();
}

void Action_GrayFlash::apply(engine::Node& target, int level) const {
    const auto byte = static_cast<std::uint8_t>(level);
    target.setColor({byte, byte, byte});
}

Action_LightFlash* Action_LightFlash::create(float duration, int from, int to) {
    auto* const action = new Action_LightFlash(duration, from, to);
    action->autorelease();
    return action;
}

Action_LightFlash* Action_LightFlash::clone() const {
    return create(duration(), fromLevel(), toLevel());
}

Action_LightFlash* Action_LightFlash::reverse() const {
    return clone();
}

void Action_LightFlash::apply(engine::Node& target, int level) const {
    target.setOpacity(static_cast<std::uint8_t>(level));
}

}  // namespace fort
