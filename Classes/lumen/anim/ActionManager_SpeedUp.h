#pragma once

#include "engine/actions/ActionManager.h"

namespace lumen {

// An action manager that runs its actions faster or slower than the frame
// time. It is not on the scheduler: the effect manager advances it.
class ActionManager_SpeedUp : public engine::ActionManager {
public:
    static ActionManager_SpeedUp* create();

    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }

    void update(float dt) override;

private:
    ActionManager_SpeedUp() = default;

    float m_speed = 1.0f;
};

}  // namespace lumen
