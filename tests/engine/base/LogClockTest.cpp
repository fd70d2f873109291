/*
 * Checks log output and the replaceable clock. Log tests hold a LogCapture for their duration and
 * inspect the lines it gathered; clock tests install a ManualClock through a ScopedClock and read
 * time through the engine's free functions.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "support/LogCapture.h"

namespace {

TEST(Log, CheckNamesTheSourcePlace) {
    testing_support::LogCapture log;
    ENGINE_CHECK(1 + 1 == 3, "arithmetic");
    // Reaching this line shows that a failed check logs and carries on. ASSERT guards the index
    // below against an empty list.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find("arithmetic"), std::string::npos);
    EXPECT_NE(line.find("LogClockTest.cpp"), std::string::npos);
    // TestBody is the method GoogleTest generates for each TEST, so this looks for the enclosing
    // function's name.
    EXPECT_NE(line.find("TestBody"), std::string::npos);
    EXPECT_NE(line.find("line "), std::string::npos);
}

TEST(Log, PassingCheckLogsNothing) {
    testing_support::LogCapture log;
    ENGINE_CHECK(true, "never");
    EXPECT_TRUE(log.lines().empty());
}

TEST(Log, LongLinesAreNotCut) {
    testing_support::LogCapture log;
    const std::string longText(5000, 'x');
    engine::logInfo("%s!", longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    // 5000 letters plus the exclamation mark.
    EXPECT_EQ(log.lines()[0].size(), 5001u);
}

TEST(Clock, ManualClockMovesBothClocksTogether) {
    engine::ManualClock manual(1000);
    engine::ScopedClock scope(manual);
    EXPECT_EQ(engine::wallTime().seconds, 1000);
    EXPECT_EQ(engine::monotonicMillis(), 0);
    // 1500 ms on top of 1000 s gives 1001 s and 500000 microseconds, while the monotonic clock
    // counts from 0 and reads 1500.
    manual.advanceMillis(1500);
    EXPECT_EQ(engine::monotonicMillis(), 1500);
    EXPECT_EQ(engine::wallTime().seconds, 1001);
    EXPECT_EQ(engine::wallTime().microseconds, 500000);
    EXPECT_EQ(engine::wallMillis(), 1001500);
}

TEST(Clock, ScopeRestoresTheSystemClock) {
    const engine::ClockSource* before = &engine::clock();
    {
        engine::ManualClock manual;
        // Declared after the manual clock, so it is destroyed first and the old clock is back
        // before the manual one dies.
        engine::ScopedClock scope(manual);
        EXPECT_EQ(&engine::clock(), &manual);
    }
    EXPECT_EQ(&engine::clock(), before);
    EXPECT_GT(engine::wallTime().seconds, 1700000000);
}

}  // namespace
