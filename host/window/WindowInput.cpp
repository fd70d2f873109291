/*
 * Sorts SDL events by type and passes them on at once to an engine singleton or to a callback the
 * owner supplied; nothing is queued here. m_fingerDown is the state that ties the handlers
 * together: onButton sets it, and onMotion and onWheel read it, so drags count only between a
 * press and its release and a wheel pinch never overlaps a held finger. Empty callbacks are
 * skipped.
 */
#include "host/window/WindowInput.h"

#include <cmath>

#include "engine/gui/TextInput.h"
#include "engine/touch/KeyDispatcher.h"
#include "engine/touch/TouchDispatcher.h"

namespace host {

namespace {

engine::Vec2 pixel(int x, int y) {
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: onButton(event.button, true); break;
        case SDL_MOUSEBUTTONUP: onButton(event.button, false); break;
        case SDL_MOUSEMOTION: onMotion(event.motion); break;
        case SDL_MOUSEWHEEL: onWheel(event.wheel); break;
        case SDL_KEYDOWN: onKey(event.key); break;
        case SDL_TEXTINPUT: engine::TextInput::instance().insertText(event.text.text); break;
        case SDL_WINDOWEVENT: onWindow(event.window); break;
        case SDL_RENDER_DEVICE_RESET:
            if (m_callbacks.deviceReset) {
                m_callbacks.deviceReset();
            }
            break;
        case SDL_QUIT:
            if (m_callbacks.closed) {
                m_callbacks.closed();
            }
            break;
        default: break;
    }
}

void WindowInput::onButton(const SDL_MouseButtonEvent& button, bool down) {
    // SDL also reports real touches as mouse events marked SDL_TOUCH_MOUSEID; those are ignored.
    // The comparison with m_fingerDown drops a second press and a release whose press was not
    // taken, so each endTouch here follows a beginTouch.
    if (button.button != SDL_BUTTON_LEFT || button.which == SDL_TOUCH_MOUSEID || down == m_fingerDown) {
        return;
    }
    m_fingerDown = down;
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    if (down) {
        touches.beginTouch(kMouseFinger, pixel(button.x, button.y));
    } else {
        touches.endTouch(kMouseFinger, pixel(button.x, button.y));
    }
}

void WindowInput::onMotion(const SDL_MouseMotionEvent& motion) {
    if (m_fingerDown && motion.which != SDL_TOUCH_MOUSEID) {
        engine::TouchDispatcher::instance().moveTouch(kMouseFinger, pixel(motion.x, motion.y));
    }
}

void WindowInput::onWheel(const SDL_MouseWheelEvent& wheel) {
    // A pinch while the finger is down would be a third finger.
    if (m_fingerDown || wheel.y == 0) {
        return;
    }
    // A flipped wheel reports the opposite sign, so y = -1 there counts as 1 notch, the same as y
    // = 1 on a normal one.
    const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
    const float spread = pinch::halfSpreadAfter(notches);
    const engine::Vec2 centre = pixel(wheel.mouseX, wheel.mouseY);
    // The fingers lie level on either side of the pointer: centre (100, 50) and half 20 give (80,
    // 50) and (120, 50).
    const auto fingersAt = [&](float half) {
        return std::vector<engine::TouchPoint>{{kPinchFingers[0], centre - engine::Vec2(half, 0)},
                                               {kPinchFingers[1], centre + engine::Vec2(half, 0)}};
    };
    engine::TouchDispatcher& touches = engine::TouchDispatcher::instance();
    // The whole pinch is played within this one call, so no finger stays down between wheel events
    // and m_fingerDown needs no change.
    touches.beginTouches(fingersAt(kPinchHalfSpread));
    touches.moveTouches(fingersAt(spread));
    touches.endTouches(fingersAt(spread));
}

void WindowInput::onKey(const SDL_KeyboardEvent& key) {
    // While an edit box has the keyboard, the delete and return keys are its
    // (a held delete key repeats).
    engine::TextInput& keyboard = engine::TextInput::instance();
    if (keyboard.isOpen() && key.keysym.sym == SDLK_BACKSPACE) {
        keyboard.deleteBackward();
        return;
    }
    if (keyboard.isOpen() && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)) {
        // A held Return presses once, yet its repeats are still consumed here.
        if (key.repeat == 0) {
            keyboard.pressReturn();
        }
        return;
    }
    if (key.repeat != 0) {
        return;
    }
    if (key.keysym.sym == SDLK_ESCAPE) {
        engine::KeyDispatcher::instance().dispatch(engine::Key::Back);
    } else if (key.keysym.sym == SDLK_F1) {
        engine::KeyDispatcher::instance().dispatch(engine::Key::Menu);
    }
}

void WindowInput::onWindow(const SDL_WindowEvent& window) {
    // SDL sends SIZE_CHANGED for resizes by the user and by the program alike.
    if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED && m_callbacks.resized) {
        m_callbacks.resized(window.data1, window.data2);
    } else if (window.event == SDL_WINDOWEVENT_CLOSE && m_callbacks.closed) {
        m_callbacks.closed();
    }
}

}  // namespace host
