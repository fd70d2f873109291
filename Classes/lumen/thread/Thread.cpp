/*
 * Starts a POSIX thread that goes through entry() to run(), and keeps track of when its handle
 * must be joined. One mutex guards the handle and the join flags, the other the wake flag of
 * _sleep(). The run state and the returned flag are atomics, so they can be polled without a lock.
 */
#include "lumen/thread/Thread.h"

#include <chrono>
#include <cstring>

#include "engine/base/Log.h"

namespace lumen {

Thread::Thread(Func function, void* argument) : m_function(function), m_argument(argument) {}

Thread::~Thread() {
    {
        // The inner block releases the mutex before waitForExitThread() locks it again; std::mutex
        // is not recursive.
        const std::lock_guard<std::mutex> guard(m_handleMutex);
        if (!m_joinable) {
            return;
        }
        if (isOwnThread()) {
            // Destroyed from its own function: nobody is left to join it.
            pthread_detach(m_handle);
            m_joinable = false;
            return;
        }
    }
    exitThread();
    waitForExitThread();
}

void Thread::setFunc(Func function, void* argument) {
    m_function = function;
    m_argument = argument;
}

int Thread::start() {
    std::unique_lock<std::mutex> guard(m_handleMutex);
    m_joined.wait(guard, [this] { return !m_joining; });
    if (m_joinable) {
        if (!m_returned.load()) {
            engine::logWarning("thread start refused: the previous run has not returned");
            return -1;
        }
        // A returned thread keeps its resources until it is joined, and pthread_create() below
        // overwrites the handle.
        pthread_join(m_handle, nullptr);
        m_joinable = false;
    }
    // Must come before pthread_create(), or the reset could wipe out an exit request made to the
    // new run. A request made before this line is forgotten.
    m_state.store(kStateNew);
    m_returned.store(false);
    {
        const std::lock_guard<std::mutex> sleepGuard(m_sleepMutex);
        m_wakePending = false;
    }
    const int result = pthread_create(&m_handle, nullptr, &Thread::entry, this);
    if (result != 0) {
        engine::logError("thread could not be created: %s", std::strerror(result));
        return -1;
    }
    m_joinable = true;
    return 0;
}

int Thread::run() {
    if (m_function != nullptr) {
        m_function(m_argument);
    }
    return 0;
}

void Thread::exitThread() {
    m_state.store(kStateExitRequested);
    // Taking the mutex closes the gap between a sleeper's check of _isEnd() and its wait; without
    // it the notification could fall in between and be lost.
    const std::lock_guard<std::mutex> guard(m_sleepMutex);
    m_sleepWake.notify_all();
}

void Thread::waitForExitThread() {
    std::unique_lock<std::mutex> guard(m_handleMutex);
    if (!m_joinable || isOwnThread()) {
        return;
    }
    // Joining one handle twice is undefined, so a later caller waits for the first one's join.
    if (m_joining) {
        m_joined.wait(guard, [this] { return !m_joining; });
        return;
    }
    m_joining = true;
    const pthread_t handle = m_handle;
    guard.unlock();
    pthread_join(handle, nullptr);
    guard.lock();
    m_joinable = false;
    m_joining = false;
    m_joined.notify_all();
}

void Thread::_sleep(int millis) {
    std::unique_lock<std::mutex> guard(m_sleepMutex);
    if (millis > 0) {
        m_sleepWake.wait_for(guard, std::chrono::milliseconds(millis),
                             [this] { return m_wakePending || _isEnd(); });
    }
    // One wake ends one sleep: the flag is used up here, also when millis was not above 0.
    m_wakePending = false;
}

void Thread::wakeUp() {
    const std::lock_guard<std::mutex> guard(m_sleepMutex);
    m_wakePending = true;
    m_sleepWake.notify_all();
}

bool Thread::isOwnThread() const {
    return pthread_equal(m_handle, pthread_self()) != 0;
}

void* Thread::entry(void* self) {
    Thread* const thread = static_cast<Thread*>(self);
    // An exit asked for before the thread began stays asked for.
    int expected = kStateNew;
    thread->m_state.compare_exchange_strong(expected, kStateRunning);
    thread->run();
    thread->_cleanUp();
    thread->m_returned.store(true);
    return nullptr;
}

}  // namespace lumen
