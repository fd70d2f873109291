// The unit's rules as plain arithmetic: directions, frame numbers, reach,
// strike damage, walking time, the hop, shots and sounds.
#include "fort/unit/PersonRules.h"

#include <gtest/gtest.h>

#include <string>

#include "fort/unit/SoldierInfo.h"

namespace {

// The angle is measured from straight up, positive toward the east, with y growing upward. For
// (10, 4) it is about 68.2 degrees, just past the 67.5 where north-east ends, so the result is 4.
TEST(PersonRules, ScreenDirectionsByAngle) {
    const int current = 6;  // what a unit keeps when nothing decides
    const struct {
        int dx, dy, dir;
    } cases[] = {
        {0, 10, 3},    // straight up: north-east
        {0, -10, 6},   // straight down keeps the current direction
        {10, 10, 3},   // exactly 45 degrees
        {10, 0, 4},    // east
        {-10, 0, 0},   // west
        {10, -10, 5},  // 135 degrees
        {-10, 10, 1},  // -45 degrees
        {-10, -10, 7},
        {10, 4, 4},    // 68 degrees is past 67.5
        {0, 0, 6},
    };
    for (const auto& c : cases) {
        // Starting from (100, 200) and not from the origin shows that only the difference between
        // the two points counts.
        EXPECT_EQ(fort::dirWithScreenPos(current, 100, 200, 100 + c.dx, 200 + c.dy), c.dir) << c.dx << "," << c.dy;
    }
}

// Grid steps have a numbering of their own: +x is 7 here, while +x on the screen is 4. A step of
// (0, 0) returns the current direction, 2.
TEST(PersonRules, GridDirectionsAndTheirDrawnRows) {
    const struct {
        int dx, dy, dir;
    } steps[] = {{1, -1, 0}, {1, 0, 7}, {1, 1, 6}, {0, -1, 1}, {0, 1, 5}, {-1, -1, 2}, {-1, 0, 3}, {-1, 1, 4}, {0, 0, 2}};
    for (const auto& s : steps) {
        EXPECT_EQ(fort::dirWithLogicPos(2, 10, 10, 10 + s.dx, 10 + s.dy), s.dir) << s.dx << "," << s.dy;
    }
    // Directions that mirror each other share a row. With five rows, 1 and 3 both use row 1, 5 and
    // 7 both use row 3, and 0 and 4 use row 2; with three rows the diagonals fall together with
    // north or south.
    const int three[8] = {1, 0, 0, 0, 1, 2, 2, 2};
    const int five[8] = {2, 1, 0, 1, 2, 3, 4, 3};
    for (int dir = 0; dir < 8; ++dir) {
        EXPECT_EQ(fort::drawnDirection(3, dir), three[dir]) << dir;
        EXPECT_EQ(fort::drawnDirection(5, dir), five[dir]) << dir;
        EXPECT_EQ(fort::drawnDirection(1, dir), 0) << dir;
    }
    // Directions run from 0 to 7, and a value past them gives -1, not a row.
    EXPECT_EQ(fort::drawnDirection(5, 8), -1);
    // West-side directions are drawn mirrored; north and south keep the mirroring.
    EXPECT_TRUE(fort::mirroredFor(0, false));
    // This call and the one for direction 0 start from the opposite value, which shows that west
    // and east set the mirroring whatever it was before.
    EXPECT_FALSE(fort::mirroredFor(4, true));
    EXPECT_TRUE(fort::mirroredFor(2, true));
    EXPECT_FALSE(fort::mirroredFor(6, false));
}

// Numbers start at 1. Each direction row takes the frames of all actions, here 2 + 3 = 5, and an
// action starts after those before it: row 2, walk is 1 + 2 * 5 + 2 = 13. The result 0 means that
// there is no such frame.
TEST(PersonRules, FramesAreNumberedOverTheDirectionRowsAndActions) {
    fort::SoldierInfo row;
    row.ResID = "person102";
    row.dir = 3;
    row.frames[0] = 2;  // strike
    row.frames[1] = 3;  // walk
    EXPECT_EQ(fort::firstFrameNumber(row, 0, 0), 1);
    EXPECT_EQ(fort::firstFrameNumber(row, 0, 1), 3);
    EXPECT_EQ(fort::firstFrameNumber(row, 1, 0), 6);
    EXPECT_EQ(fort::firstFrameNumber(row, 2, 1), 13);
    EXPECT_EQ(fort::firstFrameNumber(row, 0, 3), 0) << "no standing frames";
    EXPECT_EQ(fort::firstFrameNumber(row, 3, 0), 0) << "only three rows";
    EXPECT_EQ(fort::frameName(row, 13), "person102_013");
    row.dir = 7;  // at most five rows are drawn
    // The 7 is cut to five rows, so row 4 is the last: 1 + 4 * 5 = 21.
    EXPECT_EQ(fort::firstFrameNumber(row, 4, 0), 21);
    EXPECT_EQ(fort::firstFrameNumber(row, 5, 0), 0);
}

// The limit is range / 80 plus twice the bonus plus the width, and a distance equal to it still
// reaches. With a bonus of 1 that is 1 + 2 + 2 = 5, so x = 15 is just within reach of a centre at
// 10.
TEST(PersonRules, ReachCountsTheTruncatedDistanceToTheCentre) {
    // "AttackRange" 80 is one cell: a unit reaches a one-tile building
    // (logic width 2) up to a truncated distance of 3 from its centre.
    const struct {
        int range, bonus, x, y;
        float cx, cy;
        int width;
        bool reaches;
    } cases[] = {
        {80, 0, 13, 10, 10, 10, 2, true},
        {80, 0, 14, 10, 10, 10, 2, false},
        {80, 0, 13, 12, 10, 10, 2, true},   // 3.6 truncates to 3
        {80, 0, 13, 13, 10, 10, 2, false},  // 4.2
        {80, 1, 15, 10, 10, 10, 2, true},   // the slot-13 bonus counts twice
        {560, 0, 17, 10, 10.6f, 10, 1, true},  // the centre is truncated too
        {560, 0, 19, 10, 10, 10, 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fort::reaches(c.range, c.bonus, c.x, c.y, c.cx, c.cy, c.width), c.reaches)
            << c.range << " from " << c.x << "," << c.y;
    }
    // A healer's distance is not truncated: 400 / 80 = 5 plus the width 1.
    EXPECT_TRUE(fort::healerReaches(400, 10, 10, 16, 10, 1));
    // The distance is the root of 37, about 6.08, which is over the limit of 6. Truncated as for
    // other units, it would reach.
    EXPECT_FALSE(fort::healerReaches(400, 10, 10, 16, 11, 1));
}

TEST(PersonRules, StrikesSearchesStepsAndTheHop) {
    EXPECT_EQ(fort::strikeDamage(8, 1000), 8);
    EXPECT_EQ(fort::strikeDamage(11, 2000), 22);
    // Damage is scaled by the interval in seconds and the fraction is dropped: 7 * 1.5 = 10.5
    // gives 10.
    EXPECT_EQ(fort::strikeDamage(7, 1500), 10);
    EXPECT_EQ(fort::searchLength(102, 560), 7);
    EXPECT_EQ(fort::searchLength(105, 80), 1);
    EXPECT_EQ(fort::searchLength(101, 80), 0);
    // The time is 7200 / speed, so 24 gives 300 ms. Speeds below 1 count as 1, which also keeps
    // zero out of the division.
    EXPECT_EQ(fort::stepMsForSpeed(24), 300);
    EXPECT_EQ(fort::stepMsForSpeed(16), 450);
    EXPECT_EQ(fort::stepMsForSpeed(0), 7200) << "a speed of 0 walks, slowly";
    EXPECT_EQ(fort::stepMsForSpeed(-3), 7200);
    EXPECT_FLOAT_EQ(fort::quakeHeight(0.2f), 0.0f);
    EXPECT_FLOAT_EQ(fort::quakeHeight(0.1f), 20.0f);
    // The hop rises and falls in straight lines, with its peak of 20 at 0.1 s. A parabola through
    // the same ends and peak would give 15 here.
    EXPECT_NEAR(fort::quakeHeight(0.05f), 10.0f, 1e-4);
    EXPECT_NEAR(fort::quakeHeight(0.15f), 10.0f, 1e-4);
    EXPECT_FLOAT_EQ(fort::quakeHeight(0.0f), 0.0f);
}

TEST(PersonRules, WhatEachTypeShoots) {
    const struct {
        int type;
        bool shoots;
        const char* name;
        float lift;
        bool splash;
        bool sideByShooter;
        int fixedSide;
    } cases[] = {
        {102, true, "jian01", 0, false, true, 0},   {304, true, "jian03", 0, false, true, 0},
        {106, true, "bomb004", 150, false, false, 0}, {107, true, "bomb003", 0, true, true, 0},
        {307, true, "bomb003", 0, false, true, 0},  {109, true, "bomb003", 150, true, false, 1},
        {101, false, "", 0, false, false, 0},       {105, false, "", 0, false, false, 0},
    };
    for (const auto& c : cases) {
        fort::UnitShot shot;
        ASSERT_EQ(fort::shotForType(c.type, shot), c.shoots) << c.type;
        if (!c.shoots) {
            continue;
        }
        EXPECT_EQ(shot.shot.name, c.name) << c.type;
        EXPECT_FLOAT_EQ(shot.lift, c.lift) << c.type;
        EXPECT_EQ(shot.shot.splash, c.splash) << c.type;
        EXPECT_EQ(shot.sideByShooter, c.sideByShooter) << c.type;
        // The fixed side has a meaning only when the shooter does not decide it, so it is left
        // unchecked for the other types.
        if (!c.sideByShooter) {
            EXPECT_EQ(shot.shot.splashSide, c.fixedSide) << c.type;
        }
        EXPECT_GT(shot.shot.speed, 0) << c.type;
    }
    // Type 109 strikes as well: it is no shooter.
    EXPECT_FALSE(fort::isShooterType(109));
    // The two functions answer different questions: shotForType gives 109 a shot although
    // isShooterType denies it, so one cannot stand in for the other.
    EXPECT_TRUE(fort::isShooterType(308));
}

// The id without its last two digits picks the sound: 10105 is type 101 and gives att_001. An id
// with no attack sound gives an empty name.
TEST(PersonRules, SoundsByUnitId) {
    EXPECT_EQ(fort::attackSound(10105), "att_001.mp3");
    EXPECT_EQ(fort::attackSound(11003), "att_010.mp3");
    EXPECT_EQ(fort::attackSound(30812), "hero_att_008.mp3");
    EXPECT_EQ(fort::attackSound(20201), "");
    EXPECT_EQ(fort::landingSound(30299), "hero_drop_002.mp3");
    EXPECT_EQ(fort::landingSound(10401), "walk_drop.mp3");
    EXPECT_EQ(fort::deathSound(10703), "player_death_7.mp3");
    EXPECT_EQ(fort::deathSound(30512), "player_death_305.mp3");
    EXPECT_EQ(fort::skillSound(30100), "hero_skill_002.mp3");
    EXPECT_EQ(fort::skillSound(30700), "hero_skill_008.mp3");
    // For heroes the skill number is the type's last digit plus one, so 301 gives 002 and 307
    // gives 008, and 308 wraps round to 001.
    EXPECT_EQ(fort::skillSound(30800), "hero_skill_001.mp3");
}

}  // namespace
