/*
 * Multiplies the frame time by m_speed before the base class advances the actions; 2 doubles their
 * pace.
 */
#include "lumen/anim/ActionManager_SpeedUp.h"

#include "engine/base/Create.h"

namespace lumen {

ActionManager_SpeedUp* ActionManager_SpeedUp::create() {
    return engine::autoreleased(new ActionManager_SpeedUp());
}

void ActionManager_SpeedUp::update(const float dt) {
    ActionManager::update(dt * m_speed);
}

}  // namespace lumen
