/*
 * Tests how the director maps a design area onto a window and how scenes and layers take their
 * size from it. Tests set the window size, then the design resolution, and read back the scale,
 * viewport and conversions. The starting state comes from the EngineTest fixture, with a window
 * and design of 960 by 640. ShowAll uses one scale for both axes and centres the area, leaving
 * bars where the proportions differ.
 */
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

class DirectorSizes : public testing_support::EngineTest {};

TEST_F(DirectorSizes, ShowAllFitsTheWholeDesignAreaCentred) {
    struct Case {
        std::string name;
        Size window;
        Size design;  // zero: none set
        float scale;
        Rect viewport;
    };
    // The scale is the smaller of the two window-to-design ratios. For 960 by 640 in 1000 by 500
    // these are 1.0417 and 0.78125; the latter makes the area 750 wide, and half of the 250 left
    // over puts it at x 125. In the 640 by 960 window the width decides, 640 / 960, and the bars
    // lie above and below.
    const std::vector<Case> cases = {
        {"wide screen, matching design", {1920, 1080}, {1920 * 640 / 1080.0f, 640}, 1.6875f, {0, 0, 1920, 1080}},
        {"tall design in a wide window", {1000, 500}, {960, 640}, 0.78125f, {125, 0, 750, 500}},
        {"wide design in a tall window", {640, 960}, {960, 640}, 2.0f / 3, {0, 266.66666f, 640, 426.66666f}},
        {"no design: the window itself", {800, 480}, {0, 0}, 1, {0, 0, 800, 480}},
    };
    for (const Case& c : cases) {
        // Clears the design resolution of the previous case, which the last row needs in order to
        // test having none.
        director().reset();
        director().setWindowSize(c.window);
        if (c.design.width > 0) {
            director().setDesignResolution(c.design, ResolutionPolicy::ShowAll);
        }
        const Size design = c.design.width > 0 ? c.design : c.window;
        EXPECT_EQ(director().designSize(), design) << c.name;
        EXPECT_EQ(director().visibleSize(), design) << c.name;
        EXPECT_EQ(director().visibleOrigin(), Vec2()) << c.name;
        EXPECT_NEAR(director().scaleX(), c.scale, 1e-5) << c.name;
        // Exact on purpose: both axes must share the very same scale, or pictures would be
        // stretched.
        EXPECT_EQ(director().scaleX(), director().scaleY()) << c.name;
        const Rect view = director().viewport();
        EXPECT_NEAR(view.minX(), c.viewport.minX(), 1e-3) << c.name;
        EXPECT_NEAR(view.minY(), c.viewport.minY(), 1e-3) << c.name;
        EXPECT_NEAR(view.size.width, c.viewport.size.width, 1e-3) << c.name;
        EXPECT_NEAR(view.size.height, c.viewport.size.height, 1e-3) << c.name;
    }
}

TEST_F(DirectorSizes, WindowPixelsAndDesignPointsConvertBothWays) {
    director().setWindowSize({1000, 500});
    director().setDesignResolution({960, 640}, ResolutionPolicy::ShowAll);
    struct Row {
        Vec2 window;  // top left origin, y down
        Vec2 design;  // bottom left origin, y up
    };
    // The area is 750 by 500 pixels at x 125 with scale 0.78125. Window x 875 gives (875 - 125) /
    // 0.78125 = 960, and x 0 gives -160. The y axis flips, so window y 500 is design y 0.
    const std::vector<Row> rows = {
        {{125, 500}, {0, 0}},
        {{875, 0}, {960, 640}},
        {{500, 250}, {480, 320}},
        {{0, 0}, {-160, 640}},  // outside the design area, still mapped
    };
    for (const Row& r : rows) {
        const Vec2 design = director().windowToDesign(r.window);
        EXPECT_NEAR(design.x, r.design.x, 1e-3);
        EXPECT_NEAR(design.y, r.design.y, 1e-3);
        const Vec2 window = director().designToWindow(r.design);
        EXPECT_NEAR(window.x, r.window.x, 1e-3);
        EXPECT_NEAR(window.y, r.window.y, 1e-3);
    }
}

// Each setter turns down its bad value, logs one line and keeps what it had, so four calls leave
// four lines and the starting values. One bad side is enough to refuse a whole size.
TEST_F(DirectorSizes, RefusesSizesThatAreNotPositive) {
    const testing_support::LogCapture log;
    director().setWindowSize({0, 100});
    director().setDesignResolution({960, -1}, ResolutionPolicy::ShowAll);
    director().setAnimationInterval(0);
    director().setContentScaleFactor(-2);
    EXPECT_EQ(director().windowSize(), Size(960, 640));
    EXPECT_EQ(director().designSize(), Size(960, 640));
    EXPECT_EQ(director().animationInterval(), 1.0 / 60);
    EXPECT_EQ(director().contentScaleFactor(), 1);
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(DirectorSizes, ScenesAndLayersCoverTheVisibleAreaFromTheirCorner) {
    // The sizes are set before anything is created, as the nodes take the visible size when they
    // are made.
    director().setWindowSize({1920, 1080});
    director().setDesignResolution({1136, 640}, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    LayerColor* tinted = LayerColor::create({10, 20, 30, 40});
    LayerColor* sized = LayerColor::create({1, 2, 3, 4}, 100, 50);
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (Node* node : {static_cast<Node*>(scene), static_cast<Node*>(layer), static_cast<Node*>(tinted)}) {
        EXPECT_EQ(node->contentSize(), Size(1136, 640));
        node->setPosition(10, 20);
        EXPECT_EQ(node->convertToWorldSpace(Vec2()), Vec2(10, 20));
        node->setScale(0.5f);  // about the centre
        // The centre (568, 320) stays at itself plus the position, (578, 340). Scaling about the
        // corner would give (294, 180) instead. The position still refers to the bottom left
        // corner, as the check before the scaling shows.
        EXPECT_EQ(node->convertToWorldSpace(Vec2(568, 320)), Vec2(578, 340));
    }
    EXPECT_EQ(tinted->fillColor(), Color4B(10, 20, 30, 40));
    EXPECT_EQ(sized->contentSize(), Size(100, 50));
    EXPECT_EQ(sized->fillColor(), Color4B(1, 2, 3, 4));
}

}  // namespace
