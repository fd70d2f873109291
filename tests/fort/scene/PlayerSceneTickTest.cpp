// The tick: frame time spent in fixed 16 ms steps, the replay speed, and
// what a step does with buildings that finish or go.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/base/WeakPtr.h"

namespace {

using fort::Building;
using scene_test::SceneTest;

class SceneTick : public SceneTest {};

TEST_F(SceneTick, FramesAreSpentInFixedStepsAtTheReplaySpeed) {
    initScene();
    struct Case {
        int speed;
        int frameMs;
        int steps;
    };
    // One scene through a run of frames; the clock carries its remainder.
    const Case run[] = {
        {1, 16, 1}, {1, 33, 2}, {1, 15, 1}, {1, 17, 1}, {2, 16, 2}, {4, 16, 4}, {4, 33, 8}, {1, 0, 0},
    };
    for (const Case& c : run) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", frame " << c.frameMs);
        scene().replaySpeed = c.speed;
        const int before = scene().stepsRun();
        scene().onIdle(c.frameMs);
        EXPECT_EQ(scene().stepsRun() - before, c.steps);
    }
}

TEST_F(SceneTick, ACountdownRunsOnTheStepsTime) {
    fort::UserBuildingInfo& mine = addRecord(20501, 21, 21, 1);
    mine.lasttime = 2;
    initScene();
    Building* building = at(21, 21);
    ASSERT_EQ(building->remainSecs, 2);
    // 60 frames of a second are 1000 ms: 62 steps (992 ms), 8 ms carried.
    for (int frame = 0; frame < 60; ++frame) {
        scene().onIdle(frame % 3 == 0 ? 16 : 17);
    }
    EXPECT_EQ(building->remainSecs, 2);
    scene().onIdle(16);  // the step that passes 1000 ms
    EXPECT_EQ(building->remainSecs, 1);
}

TEST_F(SceneTick, AClearedObstacleLeavesTheSceneInTheStepItsCountdownEnds) {
    fort::UserBuildingInfo& stone = addRecord(90001, 21, 21, 1);
    stone.lasttime = 1;
    addRecord(20101, 41, 41);
    initScene();
    const engine::WeakPtr<Building> obstacle = at(21, 21);
    ASSERT_TRUE(obstacle);
    ASSERT_EQ(obstacle->remainSecs, 1);
    int steps = 0;
    while (at(21, 21) && steps < 100) {
        scene().step(16);
        ++steps;
    }
    EXPECT_EQ(at(21, 21), nullptr);
    EXPECT_EQ(steps, 63) << "the step that completes the second";
    EXPECT_EQ(state().m_myBuildings.size(), 1u) << "its record went";
    drain();
    EXPECT_FALSE(obstacle);
    scene().step(16);  // nothing points at the record that went
}

}  // namespace
