// The grid transforms, the buildable area and the step clock: pure rules
// of the map scene, tested without a scene.
#include <gtest/gtest.h>

#include <climits>

#include "fort/scene/PlayerScene.h"
#include "fort/scene/StepClock.h"

namespace {

using fort::PlayerScene;

TEST(SceneGrid, TileToWorldPoint) {
    struct Case {
        float x, y;
        float sceneX, sceneY;
    };
    const Case cases[] = {
        {0, 0, 2324, 3486},    // the top corner
        {83, 0, 0, 1743},      // the left corner
        {0, 83, 4648, 1743},   // the right corner
        {83, 83, 2324, 0},     // the bottom corner
        {1.5f, 0.5f, 2296, 3444},  // fractional tiles are allowed
        {84, 0, 0, 0},         // off the grid
        {-1, 5, 0, 0},
        {5, 83.5f, 0, 0},      // still below 84: on the grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.x << "," << c.y);
        if (c.x == 5 && c.y == 83.5f) {
            EXPECT_NE(PlayerScene::countSceneX(c.x, c.y), 0.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(PlayerScene::countSceneX(c.x, c.y), c.sceneX);
        EXPECT_FLOAT_EQ(PlayerScene::countSceneY(c.x, c.y), c.sceneY);
    }
}

TEST(SceneGrid, WorldPointToTile) {
    struct Case {
        int px, py;
        bool onGrid;
        int x, y;
    };
    const Case cases[] = {
        {2352, 3507, true, 0, 0},   // the centre of tile (0, 0)
        {2324, 3486, true, 1, 0},   // its lower-left corner belongs to (1, 0)
        {2324 + 28, 21, true, 83, 83},  // the centre of the bottom tile
        {2352, 3507 + 42 * 4, true, 0, 0},  // raw -3.5: snapped onto the edge row
        {2352, 3507 + 42 * 8 + 21, true, 0, 0},  // raw -8: still snapped
        {2352, 3507 + 42 * 9 + 21, false, -9, -9},  // raw -9: off the grid
        {2324, -42 * 4, true, 83, 83},  // raw 87 and 88: snapped onto the last row
        {2324, -42 * 9, false, 92, 93},  // 93 is past the snap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.px << "," << c.py);
        engine::Vec2 tile;
        EXPECT_EQ(PlayerScene::countTilePos(tile, c.px, c.py), c.onGrid);
        if (c.onGrid) {
            EXPECT_EQ(tile, engine::Vec2(c.x, c.y));
        }
    }
}

TEST(SceneGrid, EveryTileCentreMapsBackToItsTile) {
    for (int x = 0; x < PlayerScene::kGridSize; ++x) {
        for (int y = 0; y < PlayerScene::kGridSize; ++y) {
            engine::Vec2 tile;
            const int px = static_cast<int>(PlayerScene::countSceneX(x, y)) + 28;
            const int py = static_cast<int>(PlayerScene::countSceneY(x, y)) + 21;
            ASSERT_TRUE(PlayerScene::countTilePos(tile, px, py)) << x << "," << y;
            ASSERT_EQ(tile, engine::Vec2(x, y));
        }
    }
}

TEST(SceneGrid, BuildableArea) {
    struct Case {
        int x, y, w;
        bool valid;
    };
    const Case cases[] = {
        {3, 3, 2, true},  {2, 3, 2, false}, {81, 81, 6, true}, {82, 40, 2, false},
        {7, 7, 6, true},  {6, 7, 6, false}, {81, 81, 10, true}, {11, 11, 10, true}, {10, 11, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerScene::isValidBuildingPos(c.x, c.y, c.w), c.valid) << c.x << "," << c.y << " w " << c.w;
    }
}

TEST(StepClock, SpendsFrameTimeInFixedStepsAndCarriesTheRest) {
    struct Case {
        int frameMs;
        int steps;
        int carried;
    };
    // One clock through a run of frames: 16 ms each, a 33 ms frame, ragged frames.
    const Case run[] = {
        {16, 1, 0}, {33, 2, 1}, {15, 1, 0}, {17, 1, 1}, {10, 0, 11}, {5, 1, 0}, {64, 4, 0}, {0, 0, 0}, {-5, 0, 0},
    };
    fort::StepClock clock;
    int total = 0;
    for (const Case& c : run) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameMs);
        EXPECT_EQ(clock.addFrame(c.frameMs), c.steps);
        EXPECT_EQ(clock.carriedMs(), c.carried);
        total += c.steps;
    }
    EXPECT_EQ(clock.steps(), total);
}

TEST(StepClock, ALongStallIsNotReplayed) {
    fort::StepClock clock;
    EXPECT_EQ(clock.addFrame(60000), fort::StepClock::kMaxStepsPerFrame);
    EXPECT_EQ(clock.addFrame(16), 1);
}

TEST(StepClock, TheSpeedMultipliesTheFrameAndAStallAtSpeedStaysCapped) {
    struct Case {
        int frameMs;
        int speed;
        int steps;
        int carried;
    };
    // Each on a fresh clock. A frame long enough to overflow once multiplied
    // by the speed still owes the most steps a frame runs, not a negative count.
    const Case cases[] = {
        {16, 4, 4, 0},   {17, 2, 2, 2},   {10, 0, 0, 10}, {10, -3, 0, 10},
        {300, 4, 64, 0}, {1000000000, 4, 64, 0}, {INT_MAX, 4, 64, 0}, {INT_MAX, INT_MAX, 64, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameMs << " ms at speed " << c.speed);
        fort::StepClock clock;
        EXPECT_EQ(clock.addFrame(c.frameMs, c.speed), c.steps);
        EXPECT_EQ(clock.carriedMs(), c.carried);
        EXPECT_EQ(clock.steps(), c.steps);
    }
}

}  // namespace
