#pragma once

#include <SDL.h>

#include <functional>

#include "host/PinchRules.h"

namespace host {

// Turns the window's events into what a phone would send the game: the left
// mouse button is one finger, a wheel notch a two-finger pinch about the
// pointer, Escape the Back key and F1 the Menu key; typed text, Backspace
// and Return go to the edit box that has the keyboard; a new size, the close
// of the window and a lost drawing device go to the callbacks. Touches and keys go to the engine's
// dispatchers in window pixels.
class WindowInput {
public:
    // The finger ids the mouse and the wheel's pinch use.
    static constexpr int kMouseFinger = 1;
    static constexpr int kPinchFingers[2] = {2, 3};
    // Half the spread of the pinch's fingers and the zoom of one notch.
    static constexpr float kPinchHalfSpread = pinch::kHalfSpread;
    static constexpr float kZoomPerNotch = pinch::kZoomPerNotch;

    struct Callbacks {
        std::function<void(int width, int height)> resized;
        std::function<void()> closed;
        // The drawing device lost its textures.
        std::function<void()> deviceReset;
    };

    explicit WindowInput(Callbacks callbacks) : m_callbacks(std::move(callbacks)) {}

    void handle(const SDL_Event& event);
    bool fingerDown() const { return m_fingerDown; }

private:
    void onButton(const SDL_MouseButtonEvent& button, bool down);
    void onMotion(const SDL_MouseMotionEvent& motion);
    void onWheel(const SDL_MouseWheelEvent& wheel);
    void onKey(const SDL_KeyboardEvent& key);
    void onWindow(const SDL_WindowEvent& window);

    Callbacks m_callbacks;
    bool m_fingerDown = false;
};

}  // namespace host
