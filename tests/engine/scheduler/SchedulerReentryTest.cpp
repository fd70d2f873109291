/*
 * Checks what happens when callbacks change the scheduler that is running them: adding, removing
 * and replacing entries, clearing everything, or releasing the object they belong to. Each test
 * registers callbacks that record their calls, steps time by hand with update() and compares the
 * record. Additions wait for the next update, while removals count at once, even for entries due
 * later in the same update.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using engine::RefPtr;
using engine::ScheduleTarget;
using engine::Scheduler;

// The result is built before the local pool is destroyed, so RefPtr has its reference by the time
// the pool gives up its own. The scheduler then belongs to the RefPtr alone.
RefPtr<Scheduler> makeScheduler() {
    engine::AutoreleasePool pool;
    return RefPtr<Scheduler>(Scheduler::create());
}

struct Keys {
    int a = 0, b = 0, c = 0;
    // The int is taken by reference because its address is the identity. By value, the key would
    // be the address of a parameter that is gone on return. The values themselves are never read.
    ScheduleTarget target(const int& k) const { return ScheduleTarget::key(&k); }
};

TEST(SchedulerReentry, CallbacksScheduledDuringAnUpdateStartWithTheNextOne) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    Keys keys;
    std::vector<std::string> order;
    scheduler->scheduleUpdate(keys.target(keys.a), 0, [&](float) {
        order.push_back("a");
        // Adds the two callbacks in the first update only; later calls find b registered.
        if (!scheduler->hasUpdate(keys.target(keys.b))) {
            scheduler->scheduleUpdate(keys.target(keys.b), -5, [&](float) { order.push_back("b"); });
            scheduler->schedule(keys.target(keys.c), "c", [&](float) { order.push_back("c"); }, 0);
        }
    });
    scheduler->update(0.1f);
    // Neither may run yet, though priority -5 would put b ahead of a and c is a timer, which comes
    // after the per-frame callbacks.
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(scheduler->hasUpdate(keys.target(keys.b)));
    order.clear();
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(SchedulerReentry, CallbacksUnscheduledDuringAnUpdateDoNotRun) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    Keys keys;
    std::vector<std::string> order;
    scheduler->scheduleUpdate(keys.target(keys.a), 0, [&](float) {
        order.push_back("a");
        // With priority 1, b would run after a in this same update, and so would the timer c. Both
        // must be gone before their turn.
        scheduler->unscheduleUpdate(keys.target(keys.b));
        scheduler->unschedule(keys.target(keys.c), "c");
        scheduler->unscheduleUpdate(keys.target(keys.a));  // itself, while it runs
    });
    scheduler->scheduleUpdate(keys.target(keys.b), 1, [&](float) { order.push_back("b"); });
    scheduler->schedule(keys.target(keys.c), "c", [&](float) { order.push_back("c"); }, 0);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
}

TEST(SchedulerReentry, ATimerMayScheduleItsOwnKeyAgainFromItsLastCall) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    Keys keys;
    int calls = 0;
    // Needs a named std::function, since the lambda refers to itself by reference. It must outlive
    // each timer that was given it.
    std::function<void(float)> again = [&](float) {
        ++calls;
        if (calls < 3) {
            // Schedules the key from within the last call of its own timer, so clearing away the
            // finished timer must not take the new one with it.
            scheduler->scheduleOnce(keys.target(keys.a), "once", again, 0.5f);
        }
    };
    scheduler->scheduleOnce(keys.target(keys.a), "once", again, 0.5f);
    // Eight steps of 0.25 make 2 seconds. Three delays of 0.5 need 1.5, which leaves time for a
    // fourth call to show.
    for (int i = 0; i < 8; ++i) {
        scheduler->update(0.25f);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler->isScheduled(keys.target(keys.a), "once"));
}

TEST(SchedulerReentry, ReplacingARunningCallbackKeepsTheRunningOneAlive) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    Keys keys;
    std::vector<std::string> order;
    const std::string name = "first";
    // The name is captured by copy, so it lives inside the function object that is about to be
    // replaced.
    scheduler->schedule(keys.target(keys.a), "t", [&, name](float) {
        // Replacing the function destroys the one running; its captures must hold.
        scheduler->schedule(keys.target(keys.a), "t", [&](float) { order.push_back("second"); }, 0);
        order.push_back(name);
    }, 0);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST(SchedulerReentry, UnscheduleEverythingFromACallbackStopsTheRest) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    Keys keys;
    int later = 0;
    scheduler->schedule(keys.target(keys.a), "t", [&](float) { scheduler->unscheduleEverything(); }, 0);
    scheduler->schedule(keys.target(keys.b), "t", [&](float) { ++later; }, 0);
    scheduler->scheduleUpdate(keys.target(keys.c), 0, [&](float) {});
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // The timer of b was due in the very update that cleared everything, so zero means it was
    // dropped before its turn.
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(scheduler->hasUpdate(keys.target(keys.c)));
}

// An engine object that takes its timers away when it dies.
class Counted : public engine::Ref {
public:
    Counted(Scheduler& scheduler, bool* destroyed) : m_scheduler(scheduler), m_destroyed(destroyed) {}
    ~Counted() override {
        // Without this the scheduler would keep an entry for an object that no longer exists.
        m_scheduler.unscheduleAll(this);
        *m_destroyed = true;
    }
    int ticks = 0;

private:
    Scheduler& m_scheduler;
    // Points outside the object, so the test can read the flag after the object has died.
    bool* m_destroyed;
};

TEST(SchedulerReentry, AnObjectTargetIsRetainedWhileItsCallbackRuns) {
    const RefPtr<Scheduler> scheduler = makeScheduler();
    bool destroyed = false;
    bool aliveAfterRelease = false;
    // Starts with the one reference from new. Scheduling must not keep another for good, or the
    // release in the callback could never destroy the object.
    auto* object = new Counted(*scheduler, &destroyed);
    scheduler->schedule(object, "tick", [&, object](float) {
        object->release();  // the last outside reference
        ++object->ticks;    // the sanitizer would catch a use after free
        aliveAfterRelease = !destroyed;
    }, 0);
    scheduler->update(0.1f);
    EXPECT_TRUE(aliveAfterRelease);
    // The object dies within update(), after its callback has returned, and its destructor changes
    // the scheduler while the update is still going on.
    EXPECT_TRUE(destroyed);
    scheduler->update(0.1f);  // nothing of it is left to call
}

}  // namespace
