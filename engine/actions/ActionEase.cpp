#include "engine/actions/ActionEase.h"

namespace engine {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (!target()) {
        return;  // not running: there is nothing to start the parts on
    }
    m_inner->update(curve(t));
}

}  // namespace engine
