/*
 * Checks when callbacks run and which dt they receive: intervals, repeats, delays, time scale,
 * pausing, priorities and removal by target. Time moves only through update(), so each test feeds
 * chosen steps and compares the calls recorded. The steps are mostly quarters and eighths, which
 * floats hold exactly, so gathered sums can be compared with plain equality. Where an update's
 * length does not matter, 0.1 is used and only order or count is checked.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using engine::RefPtr;
using engine::ScheduleTarget;
using engine::Scheduler;

// (update number from 1, dt given to the callback)
using Calls = std::vector<std::pair<int, float>>;

// The RefPtr takes its reference before the local pool ends and lets go, so each test owns a fresh
// scheduler with no timers from another test.
RefPtr<Scheduler> makeScheduler() {
    engine::AutoreleasePool pool;
    return RefPtr<Scheduler>(Scheduler::create());
}

// Only the address matters: it names the target, and the value is never used.
const int kOwner = 0;
const ScheduleTarget kTarget = ScheduleTarget::key(&kOwner);

TEST(SchedulerTiming, IntervalsRepeatsAndDelays) {
    struct Case {
        std::string name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<float> steps;
        Calls expected;
    };
    const unsigned forever = Scheduler::kRepeatForever;
    // To trace the remainder case: 0.375 is short of 0.5; 0.75 calls and leaves 0.25; 0.625 calls
    // and leaves 0.125; 0.5 calls and leaves nothing. The calls fall in updates 2, 3 and 4. A call
    // for an interval or delay receives that length as dt, not the length of the update, while a
    // zero interval passes on the update's own dt.
    const std::vector<Case> cases = {
        {"every interval", 0.5f, forever, 0, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {{2, 0.5f}, {4, 0.5f}, {6, 0.5f}}},
        {"zero interval runs every update with its dt", 0, forever, 0, {0.25f, 0.5f, 0.125f},
         {{1, 0.25f}, {2, 0.5f}, {3, 0.125f}}},
        {"delay first, then the interval, three calls in all", 0.5f, 2, 1.0f,
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {{4, 1.0f}, {6, 0.5f}, {8, 0.5f}}},
        {"a long update calls once per whole interval", 0.25f, forever, 0, {1.0f, 0.125f},
         {{1, 0.25f}, {1, 0.25f}, {1, 0.25f}, {1, 0.25f}}},
        {"the remainder carries over", 0.5f, forever, 0, {0.375f, 0.375f, 0.375f, 0.375f},
         {{2, 0.5f}, {3, 0.5f}, {4, 0.5f}}},
        {"repeat counts stop a long update too", 0.25f, 1, 0, {2.0f, 2.0f}, {{1, 0.25f}, {1, 0.25f}}},
        {"once after a delay", 0, 0, 0.5f, {0.25f, 0.25f, 0.25f, 0.25f}, {{2, 0.5f}}},
        {"once without a delay runs in the next update", 0, 0, 0, {0.125f, 0.125f}, {{1, 0.125f}}},
        {"delay with a zero interval then every update", 0, 2, 0.5f, {0.25f, 0.5f, 0.125f, 0.125f, 0.125f},
         {{2, 0.5f}, {3, 0.125f}, {4, 0.125f}}},
    };
    for (const Case& c : cases) {
        const RefPtr<Scheduler> scheduler = makeScheduler();
        Calls calls;
        int update = 0;
        // The update number is captured by reference, so each call records the update in which it
        // happened.
        scheduler->schedule(kTarget, "t", [&](float dt) { calls.emplace_back(update, dt); }, c.interval, c.repeat,
                            c.delay);
        for (const float dt : c.steps) {
            // Counted before the call, so the numbers start at 1 as the expected lists do.
            ++update;
            scheduler->update(dt);
        }
        EXPECT_EQ(calls, c.expected) << c.name;
        const bool finite = c.repeat != forever;
        // Repeat counts the calls after the first, so repeat 2 means three calls. Once they are
        // used up the timer must have removed itself. If the calls already differ from the
        // expected ones, this check is passed over.
        if (finite && calls.size() == c.expected.size() && calls.size() == c.repeat + 1u) {
            EXPECT_FALSE(scheduler->isScheduled(kTarget, "t")) << c.name;
        }
    }
}

TEST(SchedulerTiming, TimeScaleStretchesEveryCallback) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    std::vector<float> perFrame;
    int timerCalls = 0;
    scheduler->scheduleUpdate(kTarget, 0, [&](float dt) { perFrame.push_back(dt); });
    scheduler->schedule(kTarget, "t", [&](float) { ++timerCalls; }, 1.0f);
    // At scale 2 each 0.25 counts as 0.5, so the timer reaches its 1.0 in the second update. At
    // scale 0.5 the next two add only 0.25 each, half an interval, and no second call comes.
    scheduler->setTimeScale(2.0f);
    scheduler->update(0.25f);
    scheduler->update(0.25f);
    scheduler->setTimeScale(0.5f);
    scheduler->update(0.5f);
    scheduler->update(0.5f);
    EXPECT_EQ(perFrame, (std::vector<float>{0.5f, 0.5f, 0.25f, 0.25f}));
    EXPECT_EQ(timerCalls, 1);
}

TEST(SchedulerTiming, SchedulingAgainReplacesTheIntervalAndKeepsTheTimeGathered) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    std::vector<std::string> calls;
    scheduler->schedule(kTarget, "t", [&](float) { calls.push_back("old"); }, 1.0f);
    scheduler->update(0.5f);
    // The same target and key replace the function and interval, but the 0.5 gathered so far
    // stays.
    scheduler->schedule(kTarget, "t", [&](float) { calls.push_back("new"); }, 0.75f);
    scheduler->update(0.25f);  // 0.75 gathered: the new interval is reached
    scheduler->update(0.5f);
    scheduler->update(0.25f);
    // Had the time started again from zero, the three updates would reach 0.75 just once, and
    // there would be a single call.
    EXPECT_EQ(calls, (std::vector<std::string>{"new", "new"}));
}

TEST(SchedulerTiming, PausedTargetsNeitherRunNorGatherTime) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    const int other = 0;
    const ScheduleTarget otherTarget = ScheduleTarget::key(&other);
    int mine = 0;
    int theirs = 0;
    scheduler->schedule(kTarget, "t", [&](float) { ++mine; }, 0.5f);
    scheduler->scheduleUpdate(otherTarget, 0, [&](float) { ++theirs; });
    scheduler->update(0.25f);
    // The timer has gathered 0.25 of its 0.5. The two seconds that follow must add nothing, so
    // after resuming another 0.25 is needed for its one call.
    scheduler->pauseTarget(kTarget);
    scheduler->update(1.0f);
    scheduler->update(1.0f);
    EXPECT_EQ(mine, 0);
    scheduler->resumeTarget(kTarget);
    scheduler->update(0.25f);
    EXPECT_EQ(mine, 1);
    // The other target runs in all four updates, which shows that a pause touches one target only.
    EXPECT_EQ(theirs, 4);
}

TEST(SchedulerTiming, PerFrameCallbacksRunByPriorityThenArrivalBeforeTimers) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    std::vector<std::string> order;
    int keys[5] = {};
    // Each array element has its own address and so serves as a separate target.
    const auto target = [&](int i) { return ScheduleTarget::key(&keys[i]); };
    scheduler->schedule(target(0), "timer", [&](float) { order.push_back("timer"); }, 0);
    scheduler->scheduleUpdate(target(1), 5, [&](float) { order.push_back("p5"); });
    scheduler->scheduleUpdate(target(2), -1, [&](float) { order.push_back("p-1"); });
    scheduler->scheduleUpdate(target(3), 5, [&](float) { order.push_back("p5 later"); });
    scheduler->scheduleUpdate(target(4), Scheduler::kSystemPriority, [&](float) { order.push_back("system"); });
    scheduler->update(0.1f);
    // Lower priorities run first and the two at 5 keep their arrival order. The timer comes last
    // although it was scheduled first.
    EXPECT_EQ(order, (std::vector<std::string>{"system", "p-1", "p5", "p5 later", "timer"}));

    // A new priority moves the callback; the same priority keeps its place.
    order.clear();
    // Moves target 1 from 5 to -2, ahead of target 2 at -1. Target 2 is then given its old
    // priority again, so only its function changes.
    scheduler->scheduleUpdate(target(1), -2, [&](float) { order.push_back("p5 now -2"); });
    scheduler->scheduleUpdate(target(2), -1, [&](float) { order.push_back("p-1 replaced"); });
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"system", "p5 now -2", "p-1 replaced", "p5 later", "timer"}));
}

TEST(SchedulerTiming, UnscheduleAllDropsOneTargetOnly) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    const int other = 0;
    const ScheduleTarget otherTarget = ScheduleTarget::key(&other);
    int calls = 0;
    // Calls of this target add 100 and those of the other add 1, so the final 1 rules out even a
    // single call of the wrong kind.
    scheduler->scheduleUpdate(kTarget, 0, [&](float) { calls += 100; });
    scheduler->schedule(kTarget, "a", [&](float) { calls += 100; }, 0);
    scheduler->schedule(otherTarget, "a", [&](float) { calls += 1; }, 0);
    // Paused first to show that removing a target's callbacks forgets its paused mark too.
    scheduler->pauseTarget(kTarget);
    scheduler->unscheduleAll(kTarget);
    EXPECT_FALSE(scheduler->hasUpdate(kTarget));
    EXPECT_FALSE(scheduler->isScheduled(kTarget, "a"));
    EXPECT_TRUE(scheduler->isScheduled(otherTarget, "a"));
    EXPECT_FALSE(scheduler->isTargetPaused(kTarget));
    scheduler->update(0.1f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
