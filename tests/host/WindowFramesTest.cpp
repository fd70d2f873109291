// The window's two faces on a virtual X display: the graphics card when it
// is there and wanted, software otherwise, and the change to software when
// the card cannot go on, logged once; never a frame left undrawn.
#include "host/window/WindowFrames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/window/SdlWindow.h"
#include "support/DeviceWindow.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "tools/xvfb/XvfbDisplay.h"

namespace {

using host::WindowFrames;
using host::WindowRenderer;

// The static is built at the first call and lives until the program ends, so the tests of this
// program share one X server instead of starting one each.
const tools::XvfbDisplay& display() {
    static const tools::XvfbDisplay server;
    return server;
}

// Without a display the constructor stops early and leaves the director with no scene, so each
// test begins with the skip macro before it opens a window.
class WindowFramesTest : public testing_support::EngineTest {
protected:
    WindowFramesTest() {
        if (!display().started()) {
            return;
        }
        display().use();
        director().setWindowSize(engine::Size(320, 200));
        // The design fits the window exactly at twice its size (320/160 = 200/100 = 2), so there
        // are no margins until a test resizes. The 80x50 layer at the design's lower left then
        // covers window columns 0 to 159 and the lower 100 rows.
        director().setDesignResolution(engine::Size(160, 100), engine::ResolutionPolicy::ShowAll);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(200, 40, 40, 255), 80, 50));
        director().runWithScene(scene);
        director().step(0);
    }
    // The hint belongs to SDL and not to the window, so a driver forced by one test would
    // otherwise still be in force for the next.
    ~WindowFramesTest() override { SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr); }

    // The window at the director's size; null with the test failed when it cannot open.
    std::unique_ptr<host::SdlWindow> open() {
        const testing_support::DesktopLibraryAllocations uncounted;
        std::string error;
        auto window = host::SdlWindow::open("frames test", 320, 200, {}, error);
        EXPECT_TRUE(window) << error << display().error();
        return window;
    }
    // The window's faces, the card's driver warmed up (see DesktopLibraryAllocations).
    static std::unique_ptr<WindowFrames> facesOf(host::SdlWindow& window, WindowRenderer wanted) {
        // The scope has to span both the constructor, which may create the renderer, and the
        // warm-up. In software device() is null and there is nothing to warm up.
        const testing_support::DesktopLibraryAllocations uncounted;
        auto frames = std::make_unique<WindowFrames>(window, wanted);
        if (frames->device()) {
            testing_support::warmUp(*frames->device());
        }
        return frames;
    }
    // Calls the reset handler directly in place of an SDL event. A device made by the reset is new
    // and needs its own warm-up; when the window has gone over to software instead, device() is
    // null.
    static void loseTheDevice(WindowFrames& frames) {
        const testing_support::DesktopLibraryAllocations uncounted;
        frames.onDeviceReset();
        if (frames.device()) {
            testing_support::warmUp(*frames.device());
        }
    }

    // The running scene drawn by the window's card face and read back before it is shown.
    static std::optional<engine::Image> drawnOnTheCard(const WindowFrames& frames) {
        // The window must be on the card, since the device is used without a null check; callers
        // assert onCard() first. The frame takes the director's size at the time of the call, so a
        // resize is picked up, and as it does not go through show() it does not count in
        // framesShown().
        engine::DeviceTarget* const device = frames.device();
        const engine::Size size = engine::Director::instance().windowSize();
        device->beginFrame(static_cast<int>(size.width), static_cast<int>(size.height));
        engine::Renderer::renderRunningScene(*device);
        return device->readPixels();
    }

    testing_support::LogCapture log;
};

TEST_F(WindowFramesTest, TheCardDrawsWhenItIsThereAndWanted) {
    VELLUM_SKIP_WITHOUT_XVFB();
    const auto window = open();
    ASSERT_TRUE(window);
    // The faces are built on a reference to the window. Declared after it, they are destroyed
    // before it; keep that order.
    const auto faces = facesOf(*window, WindowRenderer::Gpu);
    WindowFrames& frames = *faces;
    ASSERT_TRUE(frames.onCard());
    EXPECT_NE(frames.faceName().find("the graphics card"), std::string::npos) << frames.faceName();
    EXPECT_TRUE(log.contains("window: drawing on the graphics card")) << log.text();
    frames.show();
    frames.show();
    // Asked again after two frames, because the window may change to software while it runs and
    // not just at the start.
    EXPECT_TRUE(frames.onCard());
    EXPECT_EQ(frames.framesShown(), 2);
}

// The second case wants the card but forces SDL's own software renderer through the driver hint,
// so the fallback runs even on a machine with a graphics card. A null hint in the first case
// leaves the choice of driver to SDL.
TEST_F(WindowFramesTest, SoftwareWhenAskedOrWhenSdlOffersNoAcceleratedRenderer) {
    VELLUM_SKIP_WITHOUT_XVFB();
    const struct {
        const char* what;
        WindowRenderer wanted;
        const char* driver;
        const char* logged;
    } cases[] = {
        {"asked", WindowRenderer::Software, nullptr, "window: drawing in software, as asked"},
        {"none offered", WindowRenderer::Gpu, "software", "the renderer SDL offers is not accelerated; drawing in software"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SDL reads the hint when a renderer is created, so it has to be set before the faces are
        // made.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.driver);
        // The log lives as long as the test; without this a line from the case before could
        // satisfy the check below.
        log.clear();
        const auto window = open();
        ASSERT_TRUE(window);
        const auto faces = facesOf(*window, c.wanted);
        WindowFrames& frames = *faces;
        EXPECT_FALSE(frames.onCard());
        EXPECT_EQ(frames.faceName(), "software");
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        {
            // The window's surface is made on the first software frame.
            const testing_support::DesktopLibraryAllocations uncounted;
            frames.show();
        }
        EXPECT_EQ(frames.framesShown(), 1);
    }
}

// The first reset gives a new device and the second ends the use of the card. Frames are counted
// across both changes: one before the first loss, one after it and two in software make 4.
TEST_F(WindowFramesTest, ALostDeviceIsMadeAnewOnceThenTheWindowGoesOnInSoftware) {
    VELLUM_SKIP_WITHOUT_XVFB();
    const auto window = open();
    ASSERT_TRUE(window);
    const auto faces = facesOf(*window, WindowRenderer::Gpu);
    WindowFrames& frames = *faces;
    ASSERT_TRUE(frames.onCard());
    frames.show();
    loseTheDevice(frames);
    ASSERT_TRUE(frames.onCard()) << "made anew";
    frames.show();
    const std::optional<engine::Image> redrawn = drawnOnTheCard(frames);
    ASSERT_TRUE(redrawn);
    // Row 199 is the last of 200 and column 0 the first, which is the lower left corner, where the
    // red layer lies.
    EXPECT_EQ(redrawn->pixel(0, 199), engine::Color4B(200, 40, 40, 255)) << "the scene drawn on the new device";
    // Cleared between the two losses, so that the count at the end covers the second loss and the
    // frames after it.
    log.clear();
    loseTheDevice(frames);
    EXPECT_FALSE(frames.onCard());
    frames.show();
    frames.show();
    EXPECT_EQ(frames.framesShown(), 4);
    // The software frame is in the window's own surface.
    SDL_Surface* const surface = SDL_GetWindowSurface(window->handle());
    ASSERT_TRUE(surface);
    Uint8 r = 0, g = 0, b = 0;
    // The pitch is the length of a row in bytes and may include padding, so the row is found by
    // bytes and not by width times pixel size. The first pixel of the last row is then read as one
    // 32-bit value.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<std::size_t>(surface->pitch) * 199;
    SDL_GetRGB(*reinterpret_cast<const Uint32*>(row), surface->format, &r, &g, &b);
    EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({200, 40, 40}));
    // Counted instead of just searched for: two frames were shown after the loss, and a warning
    // repeated for each frame would give more than 1.
    std::size_t warnings = 0;
    for (const std::string& line : log.lines()) {
        warnings += line.find("drawing in software from now on") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u) << log.text();
}

// After a resize the director has the new size and both faces draw the
// design area as large as fits, centred.
TEST_F(WindowFramesTest, BothFacesKeepTheDesignSizeRuleAfterAResize) {
    VELLUM_SKIP_WITHOUT_XVFB();
    const auto window = open();
    ASSERT_TRUE(window);
    const auto faces = facesOf(*window, WindowRenderer::Gpu);
    WindowFrames& frames = *faces;
    ASSERT_TRUE(frames.onCard());
    SDL_SetWindowSize(window->handle(), 400, 200);
    // No event loop runs here to carry the new size from the window to the director, so the test
    // sets both by hand.
    director().setWindowSize(engine::Size(400, 200));
    frames.show();
    const std::optional<engine::Image> drawn = drawnOnTheCard(frames);
    // Without a target the renderer draws the same scene in software, which gives the picture to
    // compare the card's with.
    const std::optional<engine::Canvas> canvas = engine::Renderer::renderRunningScene();
    ASSERT_TRUE(drawn && canvas);
    ASSERT_EQ(drawn->width(), 400);
    // The scale is the smaller of 400/160 = 2.5 and 200/100 = 2, so the design area is 320 wide
    // and leaves (400 - 320) / 2 = 40 columns on each side. Column 39 is the last of the left
    // margin and column 40 the first of the design area.
    EXPECT_EQ(canvas->pixelAt(39, 0), engine::Color4B(0, 0, 0, 255)) << "the left margin";
    EXPECT_EQ(canvas->pixelAt(40, 0), engine::Color4B(200, 40, 40, 255)) << "the design area, twice its size";
    // The two faces may round differently, so a difference of up to 2 is accepted instead of
    // asking for equal pixels.
    EXPECT_LE(testing_support::frameDifference(canvas->pixels(), *drawn).largest, 2);
}

}  // namespace
