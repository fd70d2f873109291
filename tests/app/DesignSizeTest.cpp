// The design size follows the window: one side of 960 x 640 is kept.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "shell/DesignSize.h"
#include "shell/GameApp.h"
#include "support/EngineTest.h"

namespace {

struct Case {
    float width, height;                // window pixels
    float designWidth, designHeight;
};

const Case kCases[] = {
    {960, 640, 960, 640},          // the art's own size: the first branch
    {1280, 720, 1280 * 640.0f / 720, 640},  // wider: the height is kept
    {1024, 768, 960, 720},         // taller: the width is kept
    {1, 1, 960, 960},              // a minimised window
    {100000, 1, 100000 * 640.0f, 640},  // very wide
    {1, 100000, 960, 100000 * 960.0f},  // very tall
    {0, 0, 960, 960},              // no size at all counts as one pixel
};

TEST(DesignSize, TheRuleKeepsOneSideOfTheArtAndNeverDividesByZero) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const engine::Size design = designSizeFor(engine::Size(c.width, c.height));
        EXPECT_FLOAT_EQ(design.width, c.designWidth);
        EXPECT_FLOAT_EQ(design.height, c.designHeight);
    }
}

class GameAppResize : public testing_support::EngineTest {};

TEST_F(GameAppResize, EveryNewWindowSizeGetsItsDesignSizeAndAFiniteScale) {
    GameApp app;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        app.onResize(static_cast<int>(c.width), static_cast<int>(c.height));
        const engine::Size design = director().designSize();
        EXPECT_FLOAT_EQ(design.width, c.designWidth);
        EXPECT_FLOAT_EQ(design.height, c.designHeight);
        EXPECT_TRUE(std::isfinite(director().scaleX()) && director().scaleX() > 0);
    }
}

}  // namespace
