/*
 * Keeps the layer's entry in the touch dispatcher in step with its settings and its time on stage.
 * The setters store their value and let updateRegistration add or remove the entry, while
 * entering, leaving and destruction call the dispatcher directly. The default touchBegan claims
 * nothing, so a subclass must override it before the other callbacks get anything from the
 * dispatcher.
 */
#include "engine/touch/TouchLayer.h"

#include "engine/touch/TouchDispatcher.h"

namespace engine {

TouchLayer::~TouchLayer() {
    // Covers a layer destroyed without leaving the stage; removing one that is not registered
    // changes nothing.
    TouchDispatcher::instance().removeHandler(static_cast<TargetedTouchHandler*>(this));
}

void TouchLayer::setTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    updateRegistration();
}

void TouchLayer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    updateRegistration();
}

void TouchLayer::setSwallowsTouches(bool swallows) {
    m_swallows = swallows;
    updateRegistration();
}

void TouchLayer::onEnter() {
    // Before the children enter: they register after this layer and so are
    // asked before it.
    if (m_touchEnabled) {
        TouchDispatcher::instance().addTargetedHandler(this, m_touchPriority, m_swallows);
    }
    Layer::onEnter();
}

void TouchLayer::onExit() {
    Layer::onExit();
    TouchDispatcher::instance().removeHandler(static_cast<TargetedTouchHandler*>(this));
}

void TouchLayer::updateRegistration() {
    TouchDispatcher& dispatcher = TouchDispatcher::instance();
    if (m_touchEnabled && isRunning()) {
        dispatcher.addTargetedHandler(this, m_touchPriority, m_swallows);
    } else {
        dispatcher.removeHandler(static_cast<TargetedTouchHandler*>(this));
    }
}

bool TouchLayer::touchBegan(const Touch&) {
    return false;
}

void TouchLayer::touchMoved(const Touch&) {}
void TouchLayer::touchEnded(const Touch&) {}
void TouchLayer::touchCancelled(const Touch&) {}

}  // namespace engine
