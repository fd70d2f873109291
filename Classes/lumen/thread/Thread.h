#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace lumen {

// Runs one function on a new thread and carries a simple state that the
// owner and the thread's own code read. The thread is joinable: it is joined
// by waitForExitThread(), by a later start(), or by the destructor, which
// asks it to exit first. A subclass that overrides run() must wait for the
// thread in its own destructor, before its part of the object is gone.
class Thread {
public:
    using Func = void* (*)(void* argument);

    enum State : int {
        kStateNew = 0,
        kStateRunning = 2,
        kStateExitRequested = 3,
        kStateFinished = 4,
    };

    explicit Thread(Func function = nullptr, void* argument = nullptr);
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    void setFunc(Func function, void* argument);
    void setData(void* data) { m_data = data; }
    void* getData() const { return m_data; }

    // 0 when the new thread was created; -1 when it could not be, or while
    // an earlier run of this object has not returned yet.
    int start();
    // Calls the function with the argument when one is set.
    virtual int run();

    int getState() const { return m_state.load(); }
    bool isRunning() const { return getState() == kStateRunning; }
    // Whether an exit was asked for; the thread's own code polls it.
    bool _isEnd() const { return getState() == kStateExitRequested; }
    // Only asks: the thread ends when its code sees _isEnd() and returns.
    // Also cuts short a _sleep() in progress.
    void exitThread();
    void _cleanUp() { m_state.store(kStateFinished); }
    // Returns once the started thread has ended (at once when none was
    // started, or when called from the thread itself).
    void waitForExitThread();
    // Waits up to the given time; returns early on wakeUp() or exitThread().
    void _sleep(int millis);
    // Ends the current or the next _sleep() early.
    void wakeUp();

private:
    static void* entry(void* self);
    bool isOwnThread() const;

    Func m_function;
    void* m_argument;
    void* m_data = nullptr;
    std::atomic<int> m_state{kStateNew};
    // The handle and whether it still has to be joined, guarded by
    // m_handleMutex; the mutex is never held while joining, so the thread's
    // own code can still call in.
    pthread_t m_handle{};
    bool m_joinable = false;
    bool m_joining = false;
    std::mutex m_handleMutex;
    std::condition_variable m_joined;
    // Set by the thread as its very last step, so start() knows a join is quick.
    std::atomic<bool> m_returned{false};

    std::mutex m_sleepMutex;
    std::condition_variable m_sleepWake;
    bool m_wakePending = false;
};

}  // namespace lumen
