#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "host/window/WindowInput.h"

namespace engine {
class Canvas;
}

namespace host {

// The window face: an SDL window that shows the game's frames (WindowFrames)
// and feeds the window's input to the engine (WindowInput). The engine knows
// nothing of it. One at a time; main thread only.
class SdlWindow {
public:
    // Null, with the reason, when SDL or the window cannot be started.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                           WindowInput::Callbacks callbacks, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands every waiting event to the input.
    void pollEvents();
    // Shows the frame, scaled to the window when their sizes differ (for the
    // frames between a resize and the next render). False when SDL refused.
    bool present(const engine::Canvas& frame);

    // The drawing area in pixels.
    int width() const;
    int height() const;
    SDL_Window* handle() const { return m_window; }
    WindowInput& input() { return m_input; }

private:
    SdlWindow(SDL_Window* window, WindowInput::Callbacks callbacks);

    SDL_Window* m_window;
    WindowInput m_input;
};

}  // namespace host
