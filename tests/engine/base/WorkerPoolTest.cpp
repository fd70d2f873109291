// The worker pool: never more jobs at once than its threads, a job not
// started runs on the thread that needs it, and a dropped job is never
// waited for (skipped if queued, left to finish if running).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/WorkerPool.h"

namespace {

using engine::WorkerPool;
using namespace std::chrono_literals;

// A gate jobs wait at, for at most a few seconds so a fault fails, not hangs.
class Gate {
public:
    // True when the gate opened before the wait gave up.
    bool pass() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_opened.wait_for(lock, 5s, [this] { return m_open; });
    }
    void open() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

template <typename Test>
bool within5s(Test test) {
    for (int i = 0; i < 500 && !test(); ++i) {
        std::this_thread::sleep_for(10ms);
    }
    return test();
}

TEST(WorkerPool, NeverRunsMoreJobsAtOnceThanItHasThreads) {
    WorkerPool pool(2);
    Gate gate;
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::vector<std::shared_ptr<WorkerPool::Job>> jobs;
    for (int i = 0; i < 6; ++i) {
        jobs.push_back(pool.post([&] {
            const int now = ++running;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            gate.pass();
            --running;
        }));
    }
    ASSERT_TRUE(within5s([&] { return running.load() == 2; }));
    gate.open();
    EXPECT_TRUE(within5s([&] { return std::all_of(jobs.begin(), jobs.end(), [](const auto& job) { return job->done(); }); }));
    EXPECT_EQ(most.load(), 2);
}

TEST(WorkerPool, AJobNoWorkerHasTakenRunsOnTheThreadThatNeedsIt) {
    WorkerPool pool(1);
    Gate gate;
    std::atomic<bool> blocking{false};
    const auto busy = pool.post([&] {
        blocking = true;
        gate.pass();
    });
    ASSERT_TRUE(within5s([&] { return blocking.load(); }));
    std::thread::id ranOn;
    const auto needed = pool.post([&] { ranOn = std::this_thread::get_id(); });
    needed->finish();
    EXPECT_TRUE(needed->done());
    EXPECT_EQ(ranOn, std::this_thread::get_id()) << "not waiting behind the busy worker";
    gate.open();
    busy->finish();
    EXPECT_TRUE(busy->done());
}

TEST(WorkerPool, ADroppedJobIsNeverWaitedForAndSkippedIfNotStarted) {
    WorkerPool pool(1);
    Gate gate;
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    std::atomic<bool> passedTheGate{false};
    auto running = pool.post([&] {
        started = true;
        passedTheGate = gate.pass();
        ended = true;
    });
    ASSERT_TRUE(within5s([&] { return started.load(); }));
    std::atomic<bool> skippedRan{false};
    auto queued = pool.post([&] { skippedRan = true; });
    running.reset();
    queued.reset();
    gate.open();  // only reached if dropping the running job did not wait for it
    ASSERT_TRUE(within5s([&] { return ended.load(); }));
    EXPECT_TRUE(passedTheGate.load()) << "the drop waited for the job";
    const auto after = pool.post([] {});
    ASSERT_TRUE(within5s([&] { return after->done(); }));
    EXPECT_FALSE(skippedRan.load()) << "a job nobody holds is not started";
}

}  // namespace
