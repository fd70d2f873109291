#pragma once

#include "engine/scene/Layer.h"
#include "engine/touch/TouchHandlers.h"

namespace engine {

// A layer that takes single touches. While touch is enabled and the layer is
// on stage, it is registered with the touch dispatcher at its priority; it
// registers before its children enter, so at equal priority its children are
// asked first. A touch layer may also be driven by another layer that
// forwards touches to it (a dialog embedding a list or a text field); such
// layers keep touch disabled so that they do not see a touch twice.
//
// The four handlers do nothing and claim nothing by default.
class TouchLayer : public Layer, public TargetedTouchHandler {
public:
    static constexpr int kDefaultPriority = 0;

    ~TouchLayer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int touchPriority() const { return m_touchPriority; }
    // Whether a claimed touch is kept from the handlers after this one.
    void setSwallowsTouches(bool swallows);
    bool swallowsTouches() const { return m_swallows; }

    void onEnter() override;
    void onExit() override;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

protected:
    TouchLayer() = default;

private:
    void updateRegistration();

    bool m_touchEnabled = false;
    int m_touchPriority = kDefaultPriority;
    bool m_swallows = true;
};

}  // namespace engine
