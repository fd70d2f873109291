#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target by a distance in a number of parabolic hops of a height;
// adds up with other moves, as MoveBy does.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, Vec2 delta, float height, unsigned jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpBy(float duration, Vec2 delta, float height, unsigned jumps)
        : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps) {}

    Vec2 m_delta;
    float m_height;
    unsigned m_jumps;
    Vec2 m_start;
    Vec2 m_last;
};

}  // namespace engine
