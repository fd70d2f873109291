/*
 * Checks the arithmetic that keeps a scrolled and zoomed world filling the window, without
 * building a scene. One group covers the position on each axis, another the allowed scale, and the
 * last the step that eases an enlarged world back to normal. Expected values are worked out by
 * hand from the world's origin, its size and the window.
 */
#include <gtest/gtest.h>

#include "lumen/world/WorldClamp.h"

namespace {

// The map scene's world on a 960 x 640 window.
const lumen::WorldFrame kMap{{262, 459}, {5120, 4096}, {960, 640}};

// One candidate position on a single axis, with the value it should be clamped to.
struct AxisCase {
    float candidate;
    float scale;
    float expected;
};

TEST(WorldClamp, PositionStaysInsideTheShownRectangle) {
    // x: between 262 and 262 + 960 / s - 5120 (node units), times s.
    const AxisCase xCases[] = {
        {0, 1, 0},         {262, 1, 262},     {263, 1, 262},     {500, 1, 262},
        {-3898, 1, -3898}, {-3899, 1, -3898}, {-9000, 1, -3898}, {600, 2, 524},
        {-9000, 2, -8756}, {100, 0.5f, 100},  {-900, 0.5f, -900}, {-2000, 0.5f, -1469},
    };
    // At scale 1 the far bound is 262 + 960 - 5120 = -3898. At scale 2 the bounds are 524 and 2 x
    // (262 + 480 - 5120) = -8756; at 0.5 the far one is -1469.
    for (const AxisCase& c : xCases) {
        EXPECT_FLOAT_EQ(lumen::clampWorldAxis(c.candidate, c.scale, 262, 5120, 960), c.expected)
            << "x " << c.candidate << " at scale " << c.scale;
    }
    // The same rule on y: the far bound is 459 + 640 - 4096 = -2997.
    const AxisCase yCases[] = {{459, 1, 459}, {600, 1, 459}, {-2997, 1, -2997}, {-4000, 1, -2997}};
    for (const AxisCase& c : yCases) {
        EXPECT_FLOAT_EQ(lumen::clampWorldAxis(c.candidate, c.scale, 459, 4096, 640), c.expected)
            << "y " << c.candidate;
    }
    // Each axis is clamped by itself: 480 is cut to 262, while 320 is below 459 and stays.
    const engine::Vec2 both = lumen::clampWorldPosition({480, 320}, 1, kMap);
    EXPECT_EQ(both, engine::Vec2(262, 320));
}

TEST(WorldClamp, FarBoundWinsWhenTheWindowIsWiderThanTheWorld) {
    // 960 wide window on a 500 wide world: the near bound asks for <= 0, the
    // far one for >= 460; the far one is applied last.
    EXPECT_FLOAT_EQ(lumen::clampWorldAxis(0, 1, 0, 500, 960), 460);
    EXPECT_FLOAT_EQ(lumen::clampWorldAxis(-100, 1, 0, 500, 960), 460);
}

TEST(WorldClamp, ScaleLiesBetweenCoveringAndMaximum) {
    const lumen::WorldFrame tall{{0, 0}, {5120, 2000}, {960, 640}};
    struct Case {
        const lumen::WorldFrame* frame;
        float candidate;
        float expected;
    };
    // The least scale is the larger of the two window-to-world ratios, so neither axis shows a
    // gap. For kMap that is 960 / 5120 = 0.1875 against 640 / 4096 = 0.15625; for the tall frame
    // the height decides, 640 / 2000 = 0.32.
    const Case cases[] = {
        {&kMap, 0.1f, 0.1875f}, {&kMap, 0.1875f, 0.1875f}, {&kMap, 1.0f, 1.0f},   {&kMap, 1.3f, 1.3f},
        {&kMap, 2.0f, 1.3f},    {&kMap, -1.0f, 0.1875f},   {&tall, 0.2f, 0.32f},  {&tall, 5.0f, 1.3f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(lumen::clampWorldScale(c.candidate, 1.3f, *c.frame), c.expected) << c.candidate;
    }
}

TEST(WorldClamp, SpringBackCoversTheWholeRangeInTheSpringTime) {
    struct Case {
        float scale;
        float dt;
        float expected;
    };
    // The rate is the whole range over the spring time, 0.3 / 0.05 = 6 per second, whatever the
    // current scale. A step that would pass the normal scale stops on it, and a zero step changes
    // nothing.
    const Case cases[] = {
        {1.3f, 1.0f / 60, 1.2f},  // 0.3 x (1/60) / 0.05
        {1.2f, 1.0f / 60, 1.1f},
        {1.05f, 1.0f / 60, 1.0f},  // would pass below normal
        {1.3f, 0.05f, 1.0f},
        {1.3f, 1.0f, 1.0f},
        {1.3f, 0.0f, 1.3f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(lumen::springBackScale(c.scale, 1.0f, 1.3f, 0.05f, c.dt), c.expected, 1e-5) << c.scale;
    }
}

}  // namespace
