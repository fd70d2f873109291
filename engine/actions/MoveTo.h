#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the target in a straight line to a point; it ends exactly there.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 end);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), m_end(end) {}

    Vec2 m_end;
    Vec2 m_start;
};

}  // namespace engine
