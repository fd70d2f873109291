/*
 * Opens an SDL window, passes its events to the input object and copies software-drawn frames onto
 * its surface. open() is the way in: it starts video, creates the window and only then builds the
 * object, so an SdlWindow always has a window behind it. The destructor undoes both steps in
 * reverse. present() wraps the frame's pixels in a temporary surface and lets SDL convert and, if
 * needed, scale them.
 */
#include "host/window/SdlWindow.h"

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"

namespace host {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height,
                                           WindowInput::Callbacks callbacks, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* const window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                                height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        // The reason is copied out before SDL_Quit(), while SDL still holds it.
        error = std::string("no window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(callbacks)));
}

SdlWindow::SdlWindow(SDL_Window* window, WindowInput::Callbacks callbacks)
    : m_window(window), m_input(std::move(callbacks)) {}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(m_window);
    // This shuts down every SDL subsystem, not just video, so whatever else uses SDL has to be
    // finished by now.
    SDL_Quit();
}

void SdlWindow::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        m_input.handle(event);
    }
}

int SdlWindow::width() const {
    int w = 0;
    SDL_GetWindowSize(m_window, &w, nullptr);
    return w;
}

int SdlWindow::height() const {
    int h = 0;
    SDL_GetWindowSize(m_window, nullptr, &h);
    return h;
}

bool SdlWindow::present(const engine::Canvas& frame) {
    // The surface belongs to the window and must not be freed here. It is fetched for each frame
    // because a resize makes the old one invalid.
    SDL_Surface* const target = SDL_GetWindowSurface(m_window);
    if (!target) {
        engine::logWarning("window: no surface to draw on: %s", SDL_GetError());
        return false;
    }
    // The source surface borrows these bytes without copying them, so the frame must stay alive
    // until the blit is done. The blit only reads them, which is why the const can be cast away.
    const engine::Image& pixels = frame.pixels();
    // The frame's bytes are red, green, blue, alpha in memory order.
    SDL_Surface* const source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.data().data()), pixels.width(), pixels.height(), 32,
        static_cast<int>(pixels.stride()), SDL_PIXELFORMAT_RGBA32);
    if (!source) {
        engine::logWarning("window: the frame cannot be shown: %s", SDL_GetError());
        return false;
    }
    // A surface with alpha blends by default; this makes the blit replace what the window showed
    // before.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool sameSize = source->w == target->w && source->h == target->h;
    const int blitted = sameSize ? SDL_BlitSurface(source, nullptr, target, nullptr)
                                 : SDL_BlitScaled(source, nullptr, target, nullptr);
    SDL_FreeSurface(source);
    // The window is updated only after a blit that worked.
    return blitted == 0 && SDL_UpdateWindowSurface(m_window) == 0;
}

}  // namespace host
