/*
 * Steps a run loop on simulated time and checks that clock, frame count and director advance
 * together, and that the engine's clock is replaced only while the loop lives.
 */
#include "host/RunLoop.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Clock.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineTest.h"

namespace {

using RunLoopTest = testing_support::EngineTest;

TEST_F(RunLoopTest, SimulatedFramesMoveTheClocksBySixtiethsOfASecond) {
    std::vector<std::int64_t> tickMillis;
    host::RunLoop loop(false, [&] { tickMillis.push_back(engine::wallMillis()); });
    // Read after the loop is built, because building it swaps the engine's clock.
    const std::int64_t loopStart = engine::wallMillis();

    for (int i = 0; i < 120; ++i) {
        loop.step();
    }

    ASSERT_EQ(tickMillis.size(), 120u);
    // The callback already sees the advanced time: one frame is 16.67 ms, cut to 16.
    EXPECT_EQ(tickMillis.front() - loopStart, 16);
    // Whole seconds land exactly: no drift from rounding 1/60 s.
    EXPECT_EQ(tickMillis[59] - loopStart, 1000);
    EXPECT_EQ(tickMillis.back() - loopStart, 2000);
    EXPECT_EQ(loop.frames(), 120);
    EXPECT_DOUBLE_EQ(loop.gameSeconds(), 2.0);
    EXPECT_EQ(director().totalFrames(), 120u);
}

TEST_F(RunLoopTest, TheSystemClockIsBackWhenTheLoopEnds) {
    const engine::ClockSource* const before = &engine::clock();
    {
        host::RunLoop loop(false, nullptr);
        EXPECT_NE(&engine::clock(), before);
    }
    EXPECT_EQ(&engine::clock(), before);
}

}  // namespace
