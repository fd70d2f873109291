#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads, sized to the machine, for work the main thread hands off
// and may later need at once (decoding pictures). A job nobody holds any
// more is skipped if it has not started, and finishes unwatched if it has:
// dropping one never waits.
class WorkerPool {
public:
    class Job;

    // The process's pool; its threads start with the first job.
    static WorkerPool& shared();
    explicit WorkerPool(int threads);
    // Drops the jobs not started and waits for those running.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return m_threads; }
    // Queues the work; the pool keeps only a weak hold on the job.
    std::shared_ptr<Job> post(std::function<void()> work);

private:
    void serve();

    const int m_threads;
    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::weak_ptr<Job>> m_queue;
    bool m_stopping = false;
};

// One piece of work: queued, running (on a worker or its asker) or done.
class WorkerPool::Job {
public:
    explicit Job(std::function<void()> work) : m_work(std::move(work)) {}

    // Returns when the work is done: runs it here if no worker has taken it
    // yet, else waits for the worker that has.
    void finish();
    bool done() const;

private:
    friend class WorkerPool;
    enum class State { Queued, Running, Done };

    // True when the caller took the work and ran it.
    bool runIfQueued();

    std::function<void()> m_work;
    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    State m_state = State::Queued;
};

}  // namespace engine
