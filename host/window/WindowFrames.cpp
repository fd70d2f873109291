/*
 * Draws the running scene once per show(), either on a graphics device or into a canvas that the
 * SdlWindow copies to the screen. Whether m_device is set is the one thing that picks the path, so
 * dropping it is how the switch to software is made. A failed device present and a second device
 * loss both end in fallBack(), after which nothing here makes a device again. The window is held
 * by reference and must outlive this object.
 */
#include "host/window/WindowFrames.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "host/window/SdlWindow.h"

namespace host {

namespace {

// The director's window size in whole pixels, which both faces draw.
void frameSize(int& width, int& height) {
    const engine::Size size = engine::Director::instance().windowSize();
    width = static_cast<int>(std::lround(size.width));
    height = static_cast<int>(std::lround(size.height));
}

}  // namespace

WindowFrames::WindowFrames(SdlWindow& window, WindowRenderer wanted) : m_window(window) {
    if (wanted == WindowRenderer::Software) {
        engine::logInfo("window: drawing in software, as asked");
        return;
    }
    std::string error;
    if (makeDevice(error)) {
        engine::logInfo("window: drawing on %s", faceName().c_str());
    } else {
        engine::logWarning("window: %s; drawing in software", error.c_str());
    }
}

WindowFrames::~WindowFrames() {
    // A single frame gives no interval to measure, so no rate is logged for it.
    if (m_frames > 1) {
        engine::logInfo("window: %lld frames shown, %.1f frames a second, on %s", static_cast<long long>(m_frames),
                        framesPerSecond(), faceName().c_str());
    }
}

bool WindowFrames::makeDevice(std::string& error) {
    m_device = engine::DeviceTarget::create(m_window.handle(), error);
    return m_device != nullptr;
}

std::string WindowFrames::faceName() const {
    return m_device ? "the graphics card (" + m_device->description() + ")" : "software";
}

// Counts the intervals between frames, not the frames: 61 frames over 2 seconds are 60 / 2 = 30 a
// second. The time runs up to now, so the figure sinks while no frames are shown.
double WindowFrames::framesPerSecond() const {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_firstFrame).count();
    return m_frames > 1 && seconds > 0 ? static_cast<double>(m_frames - 1) / seconds : 0;
}

void WindowFrames::show() {
    // The clock starts before the first frame is drawn. Frames are counted as they are begun,
    // whether or not showing them succeeds.
    if (m_frames++ == 0) {
        m_firstFrame = std::chrono::steady_clock::now();
    }
    if (m_device) {
        showOnCard();
    } else {
        showInSoftware();
    }
}

void WindowFrames::showOnCard() {
    int width = 0, height = 0;
    frameSize(width, height);
    m_device->beginFrame(width, height);
    engine::Renderer::renderRunningScene(*m_device);
    if (!m_device->present()) {
        // This frame too is shown, in software.
        fallBack(m_device->failure());
        showInSoftware();
    }
}

void WindowFrames::showInSoftware() {
    int width = 0, height = 0;
    frameSize(width, height);
    // The canvas is kept between frames and made anew only when the size changes. If it cannot be
    // made, this frame is skipped and the next one tries again.
    if (!m_canvas || m_canvas->width() != width || m_canvas->height() != height) {
        m_canvas = engine::Canvas::create(width, height);
    }
    if (m_canvas) {
        engine::Renderer::renderRunningScene(*m_canvas);
        // present() comes first so that it is tried on every frame; the flag only keeps the
        // warning from repeating.
        if (!m_window.present(*m_canvas) && !m_presentFailed) {
            m_presentFailed = true;
            engine::logWarning("window: a software frame could not be shown");
        }
    }
}

void WindowFrames::fallBack(const std::string& why) {
    // Logged before the device is dropped, in case the reason's text belongs to it. The device
    // must be gone before software drawing, since SDL does not allow a window's surface and a
    // renderer on the same window.
    engine::logWarning("window: the graphics card failed (%s); drawing in software from now on", why.c_str());
    m_device.reset();
}

void WindowFrames::onDeviceReset() {
    // After a fall back to software there is nothing to remake, so a late reset event does not
    // bring the card back.
    if (!m_device) {
        return;
    }
    std::string error;
    // The old device goes first, because an SDL window can have only one renderer at a time.
    m_device.reset();
    if (m_remade) {
        fallBack("the device was lost again");
        return;
    }
    // Set before the attempt, so the one retry is used up whether or not it works.
    m_remade = true;
    if (makeDevice(error)) {
        engine::logWarning("window: the graphics card lost its textures; they go to it again");
    } else {
        fallBack("the device was lost and cannot be made again: " + error);
    }
}

}  // namespace host
