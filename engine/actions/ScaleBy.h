#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Multiplies the target's scale, from what it is at the start, by factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // Null when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ActionInterval(duration), m_factorX(factorX), m_factorY(factorY) {}

    float m_factorX;
    float m_factorY;
    float m_startX = 1;
    float m_startY = 1;
};

}  // namespace engine
