#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to given factors; it ends exactly at them.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

    float m_endX;
    float m_endY;
    float m_startX = 1;
    float m_startY = 1;
};

}  // namespace engine
