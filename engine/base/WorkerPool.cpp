/*
 * Runs posted jobs on a few background threads, or on the thread that asks for the result first.
 * The queue holds weak references, so the caller's handle keeps a job alive until a worker takes
 * it. A job's own state, guarded by its own mutex, decides who runs it; the pool's mutex guards
 * the queue and the stop flag.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace engine {

namespace {

// Decoding is memory-bound well before every core is busy, and the main
// thread keeps one for itself.
constexpr int kMostThreads = 4;

int threadsForThisMachine() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 8 cores give 4 threads and 2 give 1; an unknown count, reported as 0, also gives 1.
    return std::clamp(cores - 1, 1, kMostThreads);
}

}  // namespace

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(threadsForThisMachine());
    return pool;
}

WorkerPool::WorkerPool(int threads) : m_threads(std::max(threads, 1)) {}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Jobs still queued are dropped by the pool, though a holder can run one through finish.
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

std::shared_ptr<WorkerPool::Job> WorkerPool::post(std::function<void()> work) {
    auto job = std::make_shared<Job>(std::move(work));
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Threads start with the first job, so an unused pool costs none.
        if (m_workers.empty()) {
            for (int i = 0; i < m_threads; ++i) {
                m_workers.emplace_back([this] { serve(); });
            }
        }
        m_queue.push_back(job);
    }
    m_wake.notify_one();
    return job;
}

void WorkerPool::serve() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) {
            return;
        }
        // Null when the poster has let go of the job, which cancels it.
        const std::shared_ptr<Job> job = m_queue.front().lock();
        m_queue.pop_front();
        // Released while the job runs, so that posting and the other workers are not held up.
        lock.unlock();
        if (job) {
            job->runIfQueued();
        }
        lock.lock();
    }
}

bool WorkerPool::Job::runIfQueued() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Checked and changed under one lock, so a worker and a finish call cannot both run the
        // job.
        if (m_state != State::Queued) {
            return false;
        }
        m_state = State::Running;
    }
    // Runs without the lock, so done can be polled meanwhile.
    m_work();
    m_work = nullptr;  // what it held goes with it, on the thread that ran it
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_state = State::Done;
    }
    m_finished.notify_all();
    return true;
}

void WorkerPool::Job::finish() {
    // A job no worker has claimed runs right here instead of waiting its turn. Work must not call
    // finish on its own job: it would wait for itself.
    if (runIfQueued()) {
        return;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_finished.wait(lock, [this] { return m_state == State::Done; });
}

bool WorkerPool::Job::done() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Done;
}

}  // namespace engine
