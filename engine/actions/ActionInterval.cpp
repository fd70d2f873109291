#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_stepped = false;
}

void ActionInterval::step(float dt) {
    m_stepped = true;
    m_elapsed += dt;
    const double length = duration();
    const double progress = length > 0 ? std::clamp(m_elapsed / length, 0.0, 1.0) : 1.0;
    update(static_cast<float>(progress));
}

}  // namespace engine
