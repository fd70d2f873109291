#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace engine {

// Changes the target's own colour to a value, channel by channel, truncated
// in between.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B color) : ActionInterval(duration), m_end(color) {}

    Color3B m_end;
    Color3B m_start;
};

}  // namespace engine
