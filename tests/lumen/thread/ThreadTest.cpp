/*
 * Drives lumen::Thread from new through running and an exit request to finished, and also covers
 * restarting and a failed start. The thread functions report through a Probe that the test owns,
 * so the Probe must outlive the thread that uses it. Tests that need the function to be running
 * first wait, with a limit, on a promise it fulfils instead of guessing a delay. Asking for the
 * exit and waiting for it are separate steps, so results are checked only after the wait or after
 * the destructor.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "lumen/thread/Thread.h"
#include "support/LogCapture.h"

namespace {

// Limit for waits on a future. It is used up only when something hangs, so a passing run does not
// pay for it.
constexpr auto kGuard = std::chrono::seconds(5);
// Far longer than kGuard, so a sleep that is not cut short shows up as a failed wait instead of
// passing late.
constexpr int kLongSleepMillis = 60000;

// What a test's thread function sees and reports.
struct Probe {
    // Must be set before start(): untilAskedToExit uses it without a null check.
    lumen::Thread* thread = nullptr;
    // A promise takes one value only, so a Probe serves a single run of untilAskedToExit; countRun
    // leaves it alone and may run repeatedly.
    std::promise<bool> began;  // isRunning() as seen from the function
    std::atomic<bool> sawEnd{false};
    std::atomic<bool> returned{false};
    std::atomic<int> runs{0};
};

// Runs until asked to exit; sleeps between polls, woken by the request.
void* untilAskedToExit(void* argument) {
    Probe* const probe = static_cast<Probe*>(argument);
    ++probe->runs;
    probe->began.set_value(probe->thread->isRunning());
    // The request is tested again after each sleep, because a plain wakeUp() also ends _sleep()
    // without asking for an exit.
    while (!probe->thread->_isEnd()) {
        probe->thread->_sleep(kLongSleepMillis);
    }
    probe->sawEnd = true;
    // Widens the gap between sawEnd and returned, so a wait that came back before the function
    // returned would find returned still false.
    for (int i = 0; i < 2000; ++i) {
        std::this_thread::yield();
    }
    probe->returned = true;
    return nullptr;
}

void* countRun(void* argument) {
    ++static_cast<Probe*>(argument)->runs;
    return nullptr;
}

TEST(Thread, StatesFromNewThroughExitRequestToFinished) {
    Probe probe;
    lumen::Thread thread(&untilAskedToExit, &probe);
    probe.thread = &thread;
    EXPECT_EQ(thread.getState(), lumen::Thread::kStateNew);
    EXPECT_FALSE(thread.isRunning());

    std::future<bool> began = probe.began.get_future();
    ASSERT_EQ(thread.start(), 0);
    ASSERT_EQ(began.wait_for(kGuard), std::future_status::ready);
    EXPECT_TRUE(began.get());
    EXPECT_TRUE(thread.isRunning());
    EXPECT_FALSE(thread._isEnd());

    thread.exitThread();
    // Once this returns, the function's last store to the probe has been made, so both flags can
    // be checked without a further wait.
    thread.waitForExitThread();
    EXPECT_TRUE(probe.sawEnd);
    EXPECT_TRUE(probe.returned);
    EXPECT_EQ(thread.getState(), lumen::Thread::kStateFinished);
    EXPECT_FALSE(thread.isRunning());

    // Asking a finished thread to exit marks the request again.
    thread.exitThread();
    EXPECT_TRUE(thread._isEnd());
}

TEST(Thread, DestructorAsksTheThreadToExitAndWaitsForIt) {
    // Declared outside the inner scope because the function still writes to it while the thread's
    // destructor is waiting.
    Probe probe;
    {
        lumen::Thread thread(&untilAskedToExit, &probe);
        probe.thread = &thread;
        std::future<bool> began = probe.began.get_future();
        ASSERT_EQ(thread.start(), 0);
        ASSERT_EQ(began.wait_for(kGuard), std::future_status::ready);
    }
    EXPECT_TRUE(probe.sawEnd);
    EXPECT_TRUE(probe.returned);
}

class CountingThread : public lumen::Thread {
public:
    // Waits here and not just in the base destructor: by then runs and the run() override would
    // already be gone while the thread might still use them.
    ~CountingThread() override { waitForExitThread(); }
    int run() override {
        ++runs;
        return 0;
    }
    std::atomic<int> runs{0};
};

TEST(Thread, RunCallsTheFunctionOrAnOverride) {
    Probe probe;
    lumen::Thread withFunction(&countRun, &probe);
    lumen::Thread withoutFunction;
    CountingThread overridden;
    // The cast gives the three pointers one common type, which the braced list needs. The thread
    // with neither function nor override must still start and finish.
    for (lumen::Thread* const thread : {&withFunction, &withoutFunction, static_cast<lumen::Thread*>(&overridden)}) {
        ASSERT_EQ(thread->start(), 0);
        thread->waitForExitThread();
        EXPECT_EQ(thread->getState(), lumen::Thread::kStateFinished);
    }
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(overridden.runs, 1);
}

TEST(Thread, StartsAgainOnlyAfterTheRunReturned) {
    Probe probe;
    lumen::Thread thread(&untilAskedToExit, &probe);
    probe.thread = &thread;
    std::future<bool> began = probe.began.get_future();
    ASSERT_EQ(thread.start(), 0);
    ASSERT_EQ(began.wait_for(kGuard), std::future_status::ready);
    {
        // Captures the log for the refused second start only; the first run is still in its loop
        // at this point.
        testing_support::LogCapture log;
        EXPECT_EQ(thread.start(), -1);
        EXPECT_TRUE(log.contains("has not returned"));
    }
    thread.exitThread();
    thread.waitForExitThread();

    lumen::Thread counter(&countRun, &probe);
    ASSERT_EQ(counter.start(), 0);
    counter.waitForExitThread();
    ASSERT_EQ(counter.start(), 0);
    counter.waitForExitThread();
    // One run of untilAskedToExit plus two of countRun on the same probe.
    EXPECT_EQ(probe.runs, 3);
}

TEST(Thread, ExitAskedBeforeTheThreadBeganIsKept) {
    Probe probe;
    lumen::Thread thread(&untilAskedToExit, &probe);
    probe.thread = &thread;
    std::future<bool> began = probe.began.get_future();
    ASSERT_EQ(thread.start(), 0);
    // Sent without waiting for began, so it may arrive before the function runs; a start that
    // cleared the request late would leave the function sleeping.
    thread.exitThread();
    // The function must see the request however the threads were scheduled.
    thread.waitForExitThread();
    EXPECT_TRUE(probe.sawEnd);
    EXPECT_EQ(thread.getState(), lumen::Thread::kStateFinished);
}

TEST(Thread, SleepEndsEarlyOnWakeUpOrExitRequest) {
    lumen::Thread idle;
    // A wake-up given before the sleep is not lost.
    idle.wakeUp();
    idle._sleep(kLongSleepMillis);

    std::promise<void> slept;
    std::future<void> sleptFuture = slept.get_future();
    std::thread sleeper([&] {
        idle._sleep(kLongSleepMillis);
        slept.set_value();
    });
    // May come before or after the sleeper enters _sleep(); both orders must end the sleep. The
    // thread object itself was not started.
    idle.exitThread();
    EXPECT_EQ(sleptFuture.wait_for(kGuard), std::future_status::ready);
    sleeper.join();
}

TEST(Thread, FailedCreationIsReported) {
    // Make every new thread ask for an impossible stack.
    pthread_attr_t previous;
    // The default attributes belong to the whole process, so the old ones are saved to be put
    // back.
    ASSERT_EQ(pthread_getattr_default_np(&previous), 0);
    pthread_attr_t impossible;
    pthread_attr_init(&impossible);
    // 2^46 bytes is 64 TiB. The cast comes before the shift because a 32-bit int cannot be shifted
    // by 46.
    pthread_attr_setstacksize(&impossible, static_cast<std::size_t>(1) << 46);
    ASSERT_EQ(pthread_setattr_default_np(&impossible), 0);

    Probe probe;
    lumen::Thread thread(&countRun, &probe);
    testing_support::LogCapture log;
    const int result = thread.start();

    // Restored before any result is checked, so that an early exit from the test cannot leave
    // later threads with the huge stack.
    pthread_setattr_default_np(&previous);
    pthread_attr_destroy(&impossible);
    pthread_attr_destroy(&previous);
    // Some systems may grant the reservation. The run is then waited for, and the test is skipped
    // because there is no failure to examine.
    if (result == 0) {
        thread.waitForExitThread();
        GTEST_SKIP() << "this system created the thread anyway";
    }
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(log.contains("could not be created"));
    EXPECT_EQ(thread.getState(), lumen::Thread::kStateNew);
    thread.waitForExitThread();  // nothing to wait for
    EXPECT_EQ(probe.runs, 0);
}

}  // namespace
