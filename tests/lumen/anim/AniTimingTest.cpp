/*
 * Checks the pure timing functions behind the effects: pulse opacity, the wait-show-fade clock and
 * the path of a falling picture. Each takes plain numbers and returns plain numbers, so the tests
 * are tables of inputs and results and need no scene or manager.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lumen/anim/AniTiming.h"

namespace {

// The first argument is the time of one fade, so 0.5 makes a full cycle of 1 s. Opacity is cut,
// not rounded: at 0.25 s half of 255 is 127.5 and gives 127.
TEST(FlashPulse, FadesOutThenBackInPerPeriod) {
    struct Case {
        float elapsed;
        int opacity;
    };
    const Case cases[] = {
        {0.0f, 255}, {0.25f, 127}, {0.4999f, 0}, {0.5f, 0},     {0.75f, 127},
        {0.9999f, 254}, {1.0f, 255}, {1.25f, 127}, {1.75f, 127},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lumen::flashOpacity(0.5f, c.elapsed), c.opacity) << "at " << c.elapsed;
    }
}

TEST(FlashPulse, ZeroOrNegativePeriodStaysOpaque) {
    // NaN compares false with everything, so a plain "period <= 0" test would let it through.
    for (const float period : {0.0f, -0.5f, NAN}) {
        EXPECT_EQ(lumen::flashOpacity(period, 0.3f), 255) << period;
    }
    // Long-lived effects run far past the range of an int of periods.
    const int far = lumen::flashOpacity(0.001f, 1.0e8f);
    // That is about 1e11 periods. Only the range is checked, because floats near 1e8 lie 8 apart
    // and no exact phase is left.
    EXPECT_GE(far, 0);
    EXPECT_LE(far, 255);
}

TEST(WaitFadeOut, WaitsShowsThenFades) {
    // wait 1000, show 500, fade 500
    struct Case {
        int clock;
        float dt;
        int next;
        // True just for the tick in which the clock reaches or passes the wait; that tick sets 255
        // even if it also runs past the fade.
        bool show;
        int opacity;  // -1: the tick sets none
    };
    const Case cases[] = {
        {0, 0.5f, 500, false, -1},
        {500, 0.4999f, 999, false, -1},
        {999, 0.001f, 1000, true, 255},
        {500, 0.75f, 1250, true, 255},  // the wait passes inside the tick
        {1000, 0.25f, 1250, false, -1},
        {1250, 0.25f, 1500, false, 255},
        {1500, 0.25f, 1750, false, 127},
        {1750, 0.25f, 2000, false, 0},
        {2000, 0.016f, 2016, false, -1},
        {0, 3.0f, 3000, true, 255},  // one long tick: shown, and already past the end
        {0, 1.0f / 60, 16, false, -1},
    };
    for (const Case& c : cases) {
        // The clock is in whole milliseconds and the tick in seconds, with fractions cut: 1/60 s
        // adds 16. In the fade, clock 1750 leaves 250 of 500 ms, so 127.
        const lumen::FadeClockStep step = lumen::waitFadeOutStep(c.clock, c.dt, 1000, 500, 500);
        EXPECT_EQ(step.clock, c.next) << "from " << c.clock;
        EXPECT_EQ(step.show, c.show) << "from " << c.clock;
        EXPECT_EQ(step.opacity ? int{*step.opacity} : -1, c.opacity) << "from " << c.clock;
    }
}

TEST(WaitFadeOut, ZeroFadeTimeEndsTheShowWithoutDividing) {
    // Clock 200 is both start and end of the fade, so the share left would be 0 / 0.
    const lumen::FadeClockStep step = lumen::waitFadeOutStep(200, 0.0f, 100, 100, 0);
    ASSERT_TRUE(step.opacity.has_value());
    EXPECT_EQ(*step.opacity, 0);
}

TEST(WaitFadeOut, FinishedBeforeStartAndPastTheEnd) {
    struct Case {
        int clock;
        bool done;
    };
    // The end, 1000 + 500 + 500 = 2000, is not yet done, so the tick that sets opacity 0 comes
    // first. A clock of -1 counts as done.
    const Case cases[] = {{-1, true}, {0, false}, {1999, false}, {2000, false}, {2001, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(lumen::waitFadeOutDone(c.clock, 1000, 500, 500), c.done) << c.clock;
    }
}

TEST(FallPath, SlantsBackFromTheLandingPoint) {
    struct Case {
        int angle;
        int height;
        engine::Vec2 start;
        float rotation;
    };
    const Case cases[] = {
        {0, 100, {50, 120}, 360},
        {30, 100, {50 - 57.735027f, 120}, 330},
        {45, 10, {40, 30}, 315},
        {-45, 10, {60, 30}, 405},
    };
    for (const Case& c : cases) {
        // The start lies `height` above the landing point and tan(angle) * height to its left: 30
        // degrees and 100 give 57.735. The rotation is 360 - angle and is not wrapped, so -45
        // gives 405.
        const lumen::FallPath path = lumen::fallPath({50, 20}, c.angle, c.height);
        EXPECT_NEAR(path.start.x, c.start.x, 1e-3) << c.angle;
        EXPECT_FLOAT_EQ(path.start.y, c.start.y) << c.angle;
        EXPECT_NEAR(path.end.x, 50, 1e-3) << c.angle;
        EXPECT_FLOAT_EQ(path.end.y, 20) << c.angle;
        EXPECT_FLOAT_EQ(path.rotation, c.rotation) << c.angle;
    }
}

}  // namespace
