#include <gtest/gtest.h>

#include <climits>

#include "fort/building/CannonAim.h"
#include "fort/building/DefenceRules.h"

namespace {

using fort::DefenceReach;

TEST(DefenceReach, TheBandRunsFromTheMinimumToTwiceTheReach) {
    struct Case {
        int width, range, minRange;
        int reach, minReach;
        float distance;
        bool held;
    };
    const Case cases[] = {
        // A 2 x 2-tile cannon (width 4) with range 900: reach 2 + 9 = 11.
        {4, 900, 0, 11, 0, 0.0f, true},
        {4, 900, 0, 11, 0, 22.0f, true},    // exactly twice the reach
        {4, 900, 0, 11, 0, 22.01f, false},  // beyond it
        // A mortar (width 6) with range 1100 and minimum 400: 3 + 11 and 3 + 4.
        {6, 1100, 400, 14, 7, 6.99f, false},
        {6, 1100, 400, 14, 7, 7.0f, true},  // the lower bound is not doubled
        {6, 1100, 400, 14, 7, 28.0f, true},
        // Ranges truncate to whole cells: 950 adds 9, a minimum of 50 adds 0.
        {4, 950, 50, 11, 2, 1.9f, false},
    };
    for (const Case& c : cases) {
        const DefenceReach band = DefenceReach::of(c.width, c.range, c.minRange);
        EXPECT_EQ(band.reach, c.reach);
        EXPECT_EQ(band.minReach, c.minReach);
        EXPECT_EQ(band.holds(c.distance), c.held) << c.width << " " << c.range << " at " << c.distance;
    }
}

TEST(DefenceReach, ATrapSpringsWithinTwiceHalfItsReach) {
    // Width 2, range 100: reach 2, springs at 2 cells and goes off with radius 3;
    // range 200 gives reach 3 but still springs only at 2 cells.
    EXPECT_EQ(DefenceReach::of(2, 100, 0).springReach(), 1);
    EXPECT_EQ(DefenceReach::of(2, 200, 0).springReach(), 1);
    EXPECT_EQ(DefenceReach::of(4, 200, 0).springReach(), 2);
}

TEST(DefenceRules, ShotDamageIsDamagePerSecondOverTheInterval) {
    EXPECT_EQ(fort::shotDamage(100, 1500), 150);
    EXPECT_EQ(fort::shotDamage(80, 2000), 160);
    EXPECT_EQ(fort::shotDamage(7, 999), 6);
    EXPECT_EQ(fort::shotDamage(INT_MAX, 5000), INT_MAX);  // clamped, not wrapped
}

TEST(DefenceRules, RecoveredHitPointsClimbLinearlyWithoutOverflow) {
    struct Case {
        int maxHp, step, total, hp;
    };
    const Case cases[] = {
        {1000, 30, 60, 500}, {1000, 31, 60, 516}, {1000, 60, 60, 1000}, {1000, 0, 0, 1000},
        {1000, 0, 60, 0},    {1000, 70, 60, 1000},  // a step past the total stays full
        {2000000000, 3, 4, 1500000000},            // 2e9 x 3 is past 32 bits
        {1000, -5, 60, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fort::recoveredHP(c.maxHp, c.step, c.total), c.hp) << c.maxHp << " " << c.step << "/" << c.total;
    }
}

namespace aim = fort::cannon_aim;

TEST(CannonAim, TargetsStraightAroundGiveTheFourMainDirections) {
    struct Case {
        int dx, dy, direction;
    };
    // The factor 57.2958 is a little above 180 / pi: an exact diagonal above
    // lands at the start of the 45-degree sector, one below just short of 135.
    const Case cases[] = {{0, 100, 3}, {100, 0, 6}, {-100, 0, 0}, {0, -100, 9}, {100, 100, 5}, {-100, 100, 1},
                          {100, -100, 7}, {-100, -100, 11}, {100, -110, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(aim::directionTowards(7, 500, 500, 500 + c.dx, 500 + c.dy), c.direction) << c.dx << "," << c.dy;
    }
    EXPECT_EQ(aim::directionTowards(7, 500, 500, 500, 500), 7);  // no offset keeps the direction
}

TEST(CannonAim, AnglesFallInThirtyDegreeSectors) {
    struct Case {
        double degrees;
        int direction;
    };
    const Case cases[] = {{0, 3},     {15, 3},     {15.01, 4},  {44.99, 4},   {45, 5},      {75, 6},    {105, 7},
                          {135, 8},   {165, 9},    {180, 9},    {-15, 3},     {-15.01, 2},  {-45, 1},   {-75, 0},
                          {-105, 11}, {-135, 10},  {-165, 9},   {-179.9, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(aim::directionOfAngle(c.degrees), c.direction) << c.degrees;
    }
    // The scene offsets at exactly 45 degrees land in the sector that starts there.
    EXPECT_EQ(aim::directionOfAngle(aim::angleOf(50, 50)), 5);
    EXPECT_EQ(aim::directionOfAngle(aim::angleOf(-50, 50)), 1);
    EXPECT_NEAR(aim::angleOf(-50, -50), -135, 1e-3);  // above 180 wraps round
}

TEST(CannonAim, EachDirectionShowsItsImageSetAndMuzzle) {
    const int sets[] = {3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 5, 4};
    const bool mirrored[] = {true, true, true, false, false, false, false, false, false, false, true, true};
    const int muzzleX[] = {-66, -62, -40, 0, 40, 62, 66, 58, 34, 0, -34, -58};
    const int muzzleY[] = {0, 12, 32, 56, 32, 12, 0, -50, -69, -56, -69, -50};
    for (int d = 0; d < aim::kDirections; ++d) {
        aim::Look look;
        ASSERT_TRUE(aim::lookOf(d, look));
        EXPECT_EQ(look.imageSet, sets[d]) << d;
        EXPECT_EQ(look.mirrored, mirrored[d]) << d;
        EXPECT_EQ(aim::muzzleOffset(d), engine::Vec2(static_cast<float>(muzzleX[d]), static_cast<float>(muzzleY[d])))
            << d;
    }
    aim::Look look;
    EXPECT_FALSE(aim::lookOf(12, look));
    EXPECT_FALSE(aim::lookOf(-1, look));
}

TEST(CannonAim, IdleTurnsWrapRoundAndTheCoarseFormSplitsBySteepness) {
    EXPECT_EQ(aim::turned(0, -1), 11);
    EXPECT_EQ(aim::turned(11, 1), 0);
    EXPECT_EQ(aim::turned(5, 1), 6);
    struct Case {
        int dx, dy, direction;
    };
    const Case cases[] = {{0, 5, 3},  {0, -5, 9}, {0, 0, 4},   {5, 0, 6},   {9, 5, 5},   {5, 9, 4},
                          {9, -5, 7}, {5, -9, 8}, {-5, 0, 0},  {-9, 5, 1},  {-5, 9, 2},  {-9, -5, 11},
                          {-5, -9, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(aim::coarseDirection(4, c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
    }
}

}  // namespace
