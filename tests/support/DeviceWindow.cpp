/*
 * Draws the running scene once on the software canvas and once through an accelerated target on a
 * hidden SDL window, then measures how far the two frames lie apart. A window joins the shared X
 * display, starts SDL video, makes its target and warms it up; a failed step leaves a message in
 * m_error, so error() must be checked before target() is dereferenced. cardDrawsAsTheCanvas ties
 * this together: it keeps one window between calls, reads both frames, passes them to keepFrames
 * and judges them by frameDifference.
 */
#include "support/DeviceWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/director/Director.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Texture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

namespace {


// One server for the whole test process, ended when the process ends.
const tools::XvfbDisplay& display() {
    // Built on the first call, so a run that opens no device window starts no server.
    static const tools::XvfbDisplay server;
    return server;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
DesktopLibraryAllocations::DesktopLibraryAllocations() {
    // Disable and enable nest per thread, so warmUp can hold its own object while remake and the
    // constructor still hold theirs.
    __lsan_disable();
}
DesktopLibraryAllocations::~DesktopLibraryAllocations() {
    __lsan_enable();
}
#else
DesktopLibraryAllocations::DesktopLibraryAllocations() = default;
DesktopLibraryAllocations::~DesktopLibraryAllocations() = default;
#endif

void warmUp(engine::DeviceTarget& target) {
    const DesktopLibraryAllocations uncounted;
    static const engine::RefPtr<engine::Texture> texture(
        engine::Texture::create(*engine::Image::create(4, 4, engine::Color4B(200, 100, 50, 128))));
    target.beginFrame(16, 16);
    target.clear(engine::Color4B(0, 0, 0, 255));
    const engine::BlendMode blends[] = {engine::BlendMode::Alpha, engine::BlendMode::Additive,
                                        engine::BlendMode::Opaque};
    // Two clip states, two alpha forms, two filters and three blends make 24 textured quads and 24
    // plain fills. The clip is pushed once for the whole second pass and popped after its last
    // draw.
    for (const bool clipped : {false, true}) {
        if (clipped) {
            target.pushClip(engine::Rect(2, 2, 10, 10));
        }
        for (const bool premultiplied : {false, true}) {
            for (const bool nearest : {false, true}) {
                texture->setPremultipliedAlpha(premultiplied);
                engine::TextureSampling sampling;
                sampling.magnify = nearest ? engine::TextureSampling::Filter::Nearest : engine::TextureSampling::Filter::Linear;
                texture->setSampling(sampling);
                for (const engine::BlendMode blend : blends) {
                    // The turned and enlarged quad keeps its corners between 1.8 and 13.2 on both
                    // axes, inside the 16 x 16 frame.
                    target.drawQuad(engine::QuadSource::of(*texture), engine::Rect(0, 0, 6, 6),
                                    engine::AffineTransform{1.5f, 0.2f, -0.2f, 1.5f, 3, 3}, engine::Color4B(255, 200, 100, 180),
                                    blend);
                    target.fillRect(engine::Rect(1, 1, 5, 5), engine::AffineTransform(), engine::Color4B(9, 9, 9, 99), blend);
                }
            }
        }
        if (clipped) {
            target.popClip();
        }
    }
    // Reading back comes before presenting, because a back buffer's contents are undefined after a
    // present.
    target.readPixels();
    target.present();
}

DeviceWindow::DeviceWindow(int width, int height, int largestTexture) : m_largestTexture(largestTexture) {
    const tools::XvfbDisplay& x = display();
    if (!x.started()) {
        m_error = x.error();
        return;
    }
    // Comes before SDL's video start, since that is when SDL's X11 driver opens its connection.
    x.use();
    const DesktopLibraryAllocations uncounted;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = std::string("no video: ") + SDL_GetError();
        return;
    }
    m_window = SDL_CreateWindow("device test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!m_window) {
        m_error = std::string("no window: ") + SDL_GetError();
        return;
    }
    // The result can be dropped here: create is given m_error, and callers look at that.
    remake();
}

DeviceWindow::~DeviceWindow() {
    // The target draws into the window, so it goes first. Left to member destruction it would
    // outlive both the window and SDL itself.
    m_target.reset();
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    // All of SDL: its video start also opens a bus connection that only the
    // whole quit closes.
    SDL_Quit();
}

bool DeviceWindow::remake() {
    // The old target is gone before create runs, so two never share the window. A reference taken
    // from target() earlier dangles from here on.
    m_target.reset();
    m_error.clear();
    const DesktopLibraryAllocations uncounted;
    m_target = engine::DeviceTarget::create(m_window, m_error, m_largestTexture);
    if (m_target) {
        warmUp(*m_target);
    }
    return m_target != nullptr;
}

namespace {

// Whether the device pixel's channel lies within the canvas's 3 x 3 pixels around it, give or take the slack.
bool withinNeighbourhood(const engine::Image& canvas, const engine::Image& device, int x, int y, int c) {
    // Four bytes per pixel, row by row: with width 10, x 3, y 2 and c 1 this is byte (2 * 10 + 3)
    // * 4 + 1 = 93.
    const int value = device.data()[(static_cast<std::size_t>(y) * device.width() + x) * 4 + c];
    int lo = 255, hi = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Clamping repeats the border pixels, so a corner compares against four distinct
            // canvas pixels instead of nine.
            const int nx = std::clamp(x + dx, 0, canvas.width() - 1), ny = std::clamp(y + dy, 0, canvas.height() - 1);
            const int near = canvas.data()[(static_cast<std::size_t>(ny) * canvas.width() + nx) * 4 + c];
            lo = std::min(lo, near);
            hi = std::max(hi, near);
        }
    }
    // With neighbours from 40 to 90 and a slack of 8, values from 32 to 98 pass.
    return value >= lo - FrameDifference::kSlack && value <= hi + FrameDifference::kSlack;
}

}  // namespace

FrameDifference frameDifference(const engine::Image& canvas, const engine::Image& device) {
    FrameDifference difference;
    // Frames that cannot be compared get the worst figures, so ordinary limits reject them.
    // Leaving here also keeps the loops within both buffers and the divisions below away from zero
    // pixels.
    if (canvas.width() != device.width() || canvas.height() != device.height() || canvas.empty()) {
        difference.largest = 255;
        difference.mean = 255;
        difference.outside = 1;
        return difference;
    }
    std::size_t outside = 0;
    double total = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            bool within = true;
            for (int c = 0; c < 3; ++c) {
                const std::size_t at = (static_cast<std::size_t>(y) * canvas.width() + x) * 4 + c;
                const int d = std::abs(canvas.data()[at] - device.data()[at]);
                difference.largest = std::max(difference.largest, d);
                total += d;
                // Once a channel has failed, the neighbourhood search is skipped for the rest, but
                // their differences still enter the mean. The pixel counts once, however many
                // channels fail.
                within = within && withinNeighbourhood(canvas, device, x, y, c);
            }
            outside += within ? 0 : 1;
        }
    }
    // In a 2 x 2 frame with a single channel off by 12, the mean is 12 / (3 * 4) = 1; if that
    // pixel also leaves its neighbourhood, the outside share is 1 / 4.
    const double pixels = static_cast<double>(canvas.width()) * canvas.height();
    difference.mean = total / (3.0 * pixels);
    difference.outside = static_cast<double>(outside) / pixels;
    return difference;
}

std::string describe(const FrameDifference& difference) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "largest channel difference %d, mean %.3f, %.3f %% of pixels outside their canvas neighbourhood",
                  difference.largest, difference.mean, 100 * difference.outside);
    return line;
}

::testing::AssertionResult cardDrawsAsTheCanvas(const std::string& name, double outside, double mean) {
    const engine::Size size = engine::Director::instance().windowSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    // The display first, so that it ends after the window at the process's end.
    display();
    static std::unique_ptr<DeviceWindow> window;
    // Without an SDL window both stay 0, so a failed start is tried again on the next call. A
    // window of the right size whose target failed is kept, and its error is reported again.
    int shownWidth = 0, shownHeight = 0;
    if (window && window->window()) {
        SDL_GetWindowSize(window->window(), &shownWidth, &shownHeight);
    }
    if (shownWidth != width || shownHeight != height) {
        // The old window must end before the new one is made: its destructor quits all of SDL,
        // which would take a newly made window down with it.
        window.reset();
        window = std::make_unique<DeviceWindow>(width, height);
    }
    if (!window->error().empty()) {
        return ::testing::AssertionFailure() << "no device window: " << window->error();
    }
    const std::optional<engine::Canvas> canvas = engine::Renderer::renderRunningScene();
    engine::DeviceTarget& device = window->target();
    device.beginFrame(width, height);
    engine::Renderer::renderRunningScene(device);
    const std::optional<engine::Image> drawn = device.readPixels();
    if (!canvas || !drawn) {
        return ::testing::AssertionFailure() << "a face drew nothing: " << device.failure();
    }
    // Kept before the verdict, so passing comparisons leave their frames too.
    keepFrames(name, canvas->pixels(), *drawn);
    const FrameDifference difference = frameDifference(canvas->pixels(), *drawn);
    // The limits themselves still pass. A message from the device fails the check even when the
    // figures are within them.
    if (!device.failure().empty() || difference.outside > outside || difference.mean > mean) {
        return ::testing::AssertionFailure() << describe(difference) << " " << device.failure();
    }
    return ::testing::AssertionSuccess() << describe(difference);
}

void keepFrames(const std::string& name, const engine::Image& canvas, const engine::Image& device) {
    const char* const folder = std::getenv("VELLUM_DEVICE_FRAMES");
    if (!folder) {
        return;
    }
    for (const auto& [face, frame] : {std::pair{"canvas", &canvas}, std::pair{"device", &device}}) {
        const std::optional<engine::Bytes> png = engine::encodePng(*frame);
        // The folder must already exist, as nothing here creates it.
        std::ofstream out(std::string(folder) + "/" + name + "-" + face + ".png", std::ios::binary | std::ios::trunc);
        if (png) {
            out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
        }
    }
}

}  // namespace testing_support
