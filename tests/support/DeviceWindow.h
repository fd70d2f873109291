#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/image/Image.h"
#include "engine/render/device/DeviceTarget.h"
#include "tools/xvfb/XvfbDisplay.h"

// The graphics-card tests run wherever Xvfb is installed (scripts/install-deps
// installs it with Mesa's drivers); on a machine without it they are skipped.
#define VELLUM_SKIP_WITHOUT_XVFB()                                                       \
    do {                                                                                 \
        if (!tools::XvfbDisplay::installed()) {                                          \
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps installs it)"; \
        }                                                                                \
    } while (false)

namespace testing_support {

// A hidden window on a virtual X display (started once per test process)
// with the accelerated face drawing into it: the graphics-card path as the
// program takes it, rendered by Mesa's OpenGL in software.
class DeviceWindow {
public:
    // `largestTexture` > 0 makes the face cut pictures into tiles of that side.
    DeviceWindow(int width, int height, int largestTexture = 0);
    ~DeviceWindow();
    DeviceWindow(const DeviceWindow&) = delete;
    DeviceWindow& operator=(const DeviceWindow&) = delete;

    // Empty when the window and its accelerated renderer are up.
    const std::string& error() const { return m_error; }
    engine::DeviceTarget& target() { return *m_target; }
    SDL_Window* window() const { return m_window; }

    // Drops the face and makes a new one on the same window, as after a lost device.
    bool remake();

private:
    std::string m_error;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<engine::DeviceTarget> m_target;
    int m_largestTexture;
};

// What the desktop libraries allocate while SDL starts its video and a
// renderer (a bus connection, the GL driver's tables) outlives their
// unloading, where the leak checker cannot name it: while one of these
// lives, what this thread allocates is not counted. Everything else the
// tests allocate still is.
class DesktopLibraryAllocations {
public:
    DesktopLibraryAllocations();
    ~DesktopLibraryAllocations();
    DesktopLibraryAllocations(const DesktopLibraryAllocations&) = delete;
    DesktopLibraryAllocations& operator=(const DesktopLibraryAllocations&) = delete;
};

// The driver makes its tables for a way of drawing when it first draws so:
// one small frame with every way the faces draw, its allocations not counted.
void warmUp(engine::DeviceTarget& target);

// How far a frame of the card is from the canvas's frame of the same scene,
// in red, green and blue (alpha is left out: a window has none). Smooth
// filtering gives a pixel a colour between the texels around it, where the
// canvas takes the nearest: such a pixel lies within the colours of the
// canvas's 3 x 3 pixels around it. `outside` counts the pixels that do not,
// by more than kSlack in some channel: misplaced or missing quads, wrong
// blending.
struct FrameDifference {
    int largest = 0;      // the largest difference of a channel, pixel for pixel
    double mean = 0;      // the mean difference of a channel
    double outside = 0;   // the share of pixels outside their canvas neighbourhood
    static constexpr int kSlack = 8;
};
FrameDifference frameDifference(const engine::Image& canvas, const engine::Image& device);
std::string describe(const FrameDifference& difference);

// The running scene drawn by both faces at the director's window size, the
// card's frame on a device window kept for the test process. A failure, with
// both frames' difference, when more than `outside` of the card's pixels lie
// outside their canvas neighbourhood or the mean channel difference passes
// `mean`. The frames are kept under `name` (keepFrames).
::testing::AssertionResult cardDrawsAsTheCanvas(const std::string& name, double outside, double mean);

// With VELLUM_DEVICE_FRAMES=DIR in the environment, writes both frames there
// as NAME-canvas.png and NAME-device.png, to be looked at; else nothing.
void keepFrames(const std::string& name, const engine::Image& canvas, const engine::Image& device);

}  // namespace testing_support
