/*
 * Splits a job between the caller and a few sleeping helper threads, then waits for them. run
 * publishes the job under the mutex with a new generation number, and each helper wakes, runs its
 * share unlocked and counts itself off; the last one wakes the caller.
 */
#include "engine/render/RowWorkers.h"

#include <algorithm>

namespace engine {

namespace {

// Beyond four shares the frame's memory traffic, not the arithmetic, sets the pace.
constexpr int kMostShares = 4;

int helpersForThisMachine() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may answer 0, which gives no helpers; 2 cores give one, 8 give three.
    return std::clamp(cores - 1, 0, kMostShares - 1);
}

}  // namespace

RowWorkers& RowWorkers::instance() {
    static RowWorkers workers(helpersForThisMachine());
    return workers;
}

RowWorkers::RowWorkers(int helpers) : m_helpers(helpers) {}

RowWorkers::~RowWorkers() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
}

void RowWorkers::run(const std::function<void(int)>& job) {
    if (m_helpers == 0) {
        job(0);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_threads.empty()) {
            for (int share = 1; share <= m_helpers; ++share) {
                m_threads.emplace_back([this, share] { serve(share); });
            }
        }
        // Only a pointer to the caller's function is kept; it stays valid because run does not
        // return before m_running is 0.
        m_job = &job;
        m_running = m_helpers;
        ++m_generation;
    }
    m_wake.notify_all();
    job(0);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_running == 0; });
    m_job = nullptr;
}

void RowWorkers::serve(int share) {
    unsigned seen = 0;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
        if (m_stopping) {
            return;
        }
        // Remembering the generation keeps a helper from running the same job twice.
        seen = m_generation;
        const std::function<void(int)>& job = *m_job;
        lock.unlock();
        job(share);
        lock.lock();
        if (--m_running == 0) {
            m_done.notify_one();
        }
    }
}

}  // namespace engine
