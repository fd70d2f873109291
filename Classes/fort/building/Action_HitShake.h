#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace fort {

// A building picture's shake when it is hit: it rises by `lift` and sinks
// back while it shrinks to 95% and grows back, each half in `half` seconds.
// One action doing what a sequence of two moves beside a sequence of two
// scalings would do, with their arithmetic: every half starts from what the
// picture shows when the half begins and lands exactly on its end. A hit
// then makes one action per picture, not six.
class Action_HitShake : public engine::ActionInterval {
public:
    // The shake from where the picture stands and at the scale it has now.
    static Action_HitShake* create(float half, engine::Vec2 at, float lift, float scale);
    Action_HitShake* clone() const override;

    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    Action_HitShake(float half, engine::Vec2 at, float lift, float scale);

    // The half begins: its moves and scalings start from what the target shows.
    void startHalf(engine::Node& node);
    void applyHalf(engine::Node& node, float t) const;

    float m_half;
    engine::Vec2 m_at;
    float m_lift;
    float m_scale;
    // The half running or just finished; -1 before the first update.
    int m_current = -1;
    bool m_currentFinished = false;
    engine::Vec2 m_fromPosition;
    float m_fromScaleX = 1;
    float m_fromScaleY = 1;
};

}  // namespace fort
