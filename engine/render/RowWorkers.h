#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads that share out the rows of a large quad between them; the
// calling thread takes a share too. Each row is drawn by exactly one thread
// with the same arithmetic, so the bytes do not depend on the split. The
// threads start on first use and sleep between jobs.
class RowWorkers {
public:
    static RowWorkers& instance();
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    // How many shares a job is split into (the helpers and the caller).
    int shares() const { return m_helpers + 1; }
    // Runs job(share) once for every share in [0, shares()), the caller
    // taking share 0, and returns when all have returned. Not reentrant;
    // one caller at a time.
    void run(const std::function<void(int share)>& job);

private:
    explicit RowWorkers(int helpers);
    void serve(int share);

    const int m_helpers;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    unsigned m_generation = 0;
    int m_running = 0;
    bool m_stopping = false;
};

}  // namespace engine
