/*
 * Pins down the arithmetic of area hits: the damage factor by distance, the rounding of a share,
 * the distance itself and the reach of a sweep. The functions are called directly with plain
 * numbers, so no scene or fixture is needed.
 */
#include <gtest/gtest.h>

#include "fort/effect/AreaRules.h"

namespace {

namespace area = fort::area;

TEST(AreaRules, SplashFallsOffInThreeSteps) {
    struct Case {
        float d, radius, factor;
    };
    const Case cases[] = {
        {2.0f, 4.0f, 1.0f},   // half the radius: full
        {3.0f, 4.0f, 0.5f},   // three quarters: half
        {3.5f, 4.0f, 0.25f},  // beyond: a quarter
        {4.0f, 4.0f, 0.25f},  // the radius itself is still hit
        {0.75f, 1.5f, 1.0f},  {1.125f, 1.5f, 0.5f}, {1.5f, 1.5f, 0.25f},
        {0.0f, 0.0f, 1.0f},   // no radius: the centre alone, in full
    };
    for (const Case& c : cases) {
        EXPECT_EQ(area::falloff(c.d, c.radius), c.factor) << c.d << " of " << c.radius;
    }
}

TEST(AreaRules, SharesTruncateTowardZero) {
    // The product is -6.25, which truncation turns into -6, while rounding down would give -7.
    EXPECT_EQ(area::share(-25, 0.25f), -6);
    EXPECT_EQ(area::share(25, 0.25f), 6);
    EXPECT_EQ(area::share(-150, 0.5f), -75);
}

TEST(AreaRules, DistancesAreStraightLines) {
    EXPECT_FLOAT_EQ(area::distance(10, 10, 13, 14), 5.0f);
    EXPECT_FLOAT_EQ(area::distance(0, 0, 0, 0), 0.0f);
}

TEST(AreaRules, ASkillSweepIncludesItsBoundary) {
    struct Case {
        int dx, dy, radius;
        bool reached;
    };
    // The edge cases compare squares: 8, 7 gives 113 against 100 and 14, 1 gives 197 against 196,
    // so both fall just outside.
    const Case cases[] = {{10, 0, 10, true}, {6, 8, 10, true}, {8, 7, 10, false}, {14, 0, 14, true},
                          {14, 1, 14, false}, {-6, -8, 10, true}, {0, 0, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(area::withinSweep(c.dx, c.dy, c.radius), c.reached) << c.dx << "," << c.dy;
    }
}

}  // namespace
