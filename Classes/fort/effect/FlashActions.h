#pragma once

#include "engine/actions/ActionInterval.h"

namespace fort {

// Pulses a level from `from` up to `to` and back once per run:
// level = from + 2 (to - from) s, s = t up to the middle, 1 - t after it,
// truncated and held to 0 .. 255. Run repeated forever by their owners.
class Action_Flash : public engine::ActionInterval {
public:
    void update(float t) override;
    int levelAt(float t) const;
    int fromLevel() const { return m_from; }
    int toLevel() const { return m_to; }

protected:
    Action_Flash(float duration, int from, int to) : ActionInterval(duration), m_from(from), m_to(to) {}
    // Applies the level to the target node.
    virtual void apply(engine::Node& target, int level) const = 0;

private:
    int m_from;
    int m_to;
};

// The grey selection pulse: the node's colour becomes (level, level, level).
class Action_GrayFlash : public Action_Flash {
public:
    static Action_GrayFlash* create(float duration, int from, int to);
    Action_GrayFlash* clone() const override;
    Action_GrayFlash* reverse() const override;

private:
    Action_GrayFlash(float duration, int from, int to) : Action_Flash(duration, from, to) {}
    void apply(engine::Node& target, int level) const override;
};

// The pulse of a range circle: the node's opacity becomes the level.
class Action_LightFlash : public Action_Flash {
public:
    static Action_LightFlash* create(float duration, int from, int to);
    Action_LightFlash* clone() const override;
    Action_LightFlash* reverse() const override;

private:
    Action_LightFlash(float duration, int from, int to) : Action_Flash(duration, from, to) {}
    void apply(engine::Node& target, int level) const override;
};

}  // namespace fort
