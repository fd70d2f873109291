/*
 * Turns design points into window pixels and feeds them to the shared dispatcher under one touch
 * id. The last window point is kept, because release and cancel take no point and end the touch
 * there.
 */
#include "support/TouchDriver.h"

#include "engine/director/Director.h"
#include "engine/touch/TouchDispatcher.h"

namespace testing_support {

using engine::TouchDispatcher;

void TouchDriver::press(engine::Vec2 designPoint) {
    m_window = engine::Director::instance().designToWindow(designPoint);
    TouchDispatcher::instance().beginTouch(m_id, m_window);
}

void TouchDriver::move(engine::Vec2 designPoint) {
    m_window = engine::Director::instance().designToWindow(designPoint);
    TouchDispatcher::instance().moveTouch(m_id, m_window);
}

void TouchDriver::moveByPixels(float dx, float dy) {
    // Skips the design conversion, so the distance is the same at any scale.
    m_window = m_window + engine::Vec2(dx, dy);
    TouchDispatcher::instance().moveTouch(m_id, m_window);
}

void TouchDriver::release() {
    TouchDispatcher::instance().endTouch(m_id, m_window);
}

void TouchDriver::cancel() {
    TouchDispatcher::instance().cancelTouch(m_id, m_window);
}

}  // namespace testing_support
