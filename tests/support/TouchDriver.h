#pragma once

#include "engine/base/Geometry.h"

namespace testing_support {

// One finger, driven in design coordinates (what the scene uses) and injected
// into the touch dispatcher in window pixels, as the platform reports touches.
class TouchDriver {
public:
    explicit TouchDriver(int id = 1) : m_id(id) {}

    void press(engine::Vec2 designPoint);
    void move(engine::Vec2 designPoint);
    // Moves by window pixels from where the finger is now (y down, as the
    // window counts).
    void moveByPixels(float dx, float dy);
    void release();
    void cancel();
    void tap(engine::Vec2 designPoint) {
        press(designPoint);
        release();
    }

    engine::Vec2 windowPoint() const { return m_window; }

private:
    int m_id;
    engine::Vec2 m_window;
};

}  // namespace testing_support
