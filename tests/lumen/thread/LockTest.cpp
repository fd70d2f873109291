#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "lumen/thread/AutoLock.h"
#include "lumen/thread/LockImp.h"

namespace {

constexpr auto kGuard = std::chrono::seconds(5);

// Gives another thread ample chance to run without waiting for time.
void letOthersRun() {
    for (int i = 0; i < 2000; ++i) {
        std::this_thread::yield();
    }
}

TEST(LockImp, RecursiveHoldEndsOnlyWithTheLastUnlock) {
    lumen::LockImp lock;
    std::promise<void> heldTwice;
    std::atomic<int> value{0};
    int seenByOther = -1;

    std::thread other([&] {
        heldTwice.get_future().wait();
        lock.Lock();
        seenByOther = value.load();
        lock.Unlock();
    });

    lock.Lock();
    lock.Lock();
    heldTwice.set_value();
    value = 1;
    lock.Unlock();
    // Still held once: the other thread must not get in yet.
    letOthersRun();
    value = 2;
    lock.Unlock();
    other.join();

    EXPECT_EQ(seenByOther, 2);
}

bool lockAndLeaveEarly(lumen::LockImp& lock, const bool early) {
    const lumen::AutoLock guard(lock);
    if (early) {
        return false;
    }
    return true;
}

TEST(AutoLock, EveryWayOutOfTheScopeUnlocks) {
    for (const bool early : {true, false}) {
        SCOPED_TRACE(early ? "early return" : "normal return");
        lumen::LockImp lock;
        lockAndLeaveEarly(lock, early);

        std::promise<void> locked;
        std::future<void> lockedFuture = locked.get_future();
        std::thread other([&] {
            lock.Lock();
            lock.Unlock();
            locked.set_value();
        });
        const bool gotIt = lockedFuture.wait_for(kGuard) == std::future_status::ready;
        if (!gotIt) {
            lock.Unlock();  // still held by this thread: free the other one before joining
        }
        other.join();
        EXPECT_TRUE(gotIt);
    }
}

}  // namespace
