#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/RefPtr.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/HttpTransport.h"

namespace engine {

class Scheduler;

// The asynchronous HTTP client. Requests are transferred one after another,
// in the order sent, on one worker thread; their completions wait in a queue
// until the main thread collects them with `dispatchCompleted`, which calls
// each request's callback. The process-wide instance does that from a
// per-frame callback on the director's scheduler, so `Director::step`
// delivers; other instances deliver when told to or from `deliverOn`.
// Everything but the worker runs on the main thread.
class HttpClient {
public:
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{20000};
    // Right after the action managers, before the nodes' own updates, so a
    // reply that arrived is seen by the same frame's game tick.
    static const int kDeliveryPriority;

    // Null gives the libcurl transport.
    explicit HttpClient(std::unique_ptr<HttpTransport> transport = nullptr);
    // Shuts down.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process-wide client, made on first use; it delivers from the
    // director's current scheduler (following it when the director is reset).
    static HttpClient& instance();
    // Shuts the process-wide client down and deletes it; the next `instance` makes a new one.
    static void destroyInstance();

    // Apply to transfers sent afterwards.
    void setConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
    std::chrono::milliseconds connectTimeout() const { return m_connectTimeout; }
    void setReadTimeout(std::chrono::milliseconds timeout) { m_readTimeout = timeout; }
    std::chrono::milliseconds readTimeout() const { return m_readTimeout; }
    // A longer reply fails the transfer instead of growing without bound.
    void setMaxReplyBytes(std::size_t bytes) { m_maxReplyBytes = bytes; }

    // Queues one transfer of the request; sending it again while a transfer
    // runs queues a second one, each with its own completion. Refused (and
    // logged) after shutdown.
    void send(HttpRequest* request);
    // Every transfer of the request is dropped: a queued one never starts, a
    // running one is aborted, and no completion of it is delivered.
    void cancel(HttpRequest* request);
    void cancelAll();

    // Calls the callbacks of every finished transfer, in the order finished.
    // Returns how many were delivered.
    std::size_t dispatchCompleted();
    // Delivers from a per-frame callback on this scheduler from now on; null
    // stops that. The scheduler is retained while it is used.
    void deliverOn(Scheduler* scheduler);
    Scheduler* deliveringScheduler() const { return m_scheduler.get(); }

    // Waits until a finished transfer is ready for `dispatchCompleted`, or the
    // limit has passed; true when one is ready.
    bool waitForCompleted(std::chrono::milliseconds limit);

    // Transfers sent whose completion is neither delivered nor cancelled.
    std::size_t pendingCount() const { return m_pending.size(); }

    // Aborts the running transfer, drops every other one without delivering
    // it and joins the worker.
    void shutdown();

private:
    using TransferId = std::uint64_t;

    struct Job {
        TransferId id = 0;
        HttpTransfer transfer;
    };
    struct Finished {
        TransferId id = 0;
        HttpTransferResult result;
    };

    HttpTransfer makeTransfer(const HttpRequest& request) const;
    void startWorkerIfNeeded();
    void runWorker();
    // Under m_mutex: removes queued jobs and aborts the running one.
    void dropTransferLocked(TransferId id);
    void deliver(Finished finished);
    void followDirector();

    const std::unique_ptr<HttpTransport> m_transport;
    std::chrono::milliseconds m_connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds m_readTimeout = kDefaultReadTimeout;
    std::size_t m_maxReplyBytes = HttpTransfer{}.maxReplyBytes;

    RefPtr<Scheduler> m_scheduler;
    bool m_followsDirector = false;

    // Main thread only: the requests of transfers not yet delivered.
    std::map<TransferId, RefPtr<HttpRequest>> m_pending;
    TransferId m_nextId = 1;
    bool m_shutDown = false;

    // Shared with the worker.
    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_finishedReady;
    std::deque<Job> m_jobs;
    std::deque<Finished> m_finished;
    TransferId m_runningId = 0;
    bool m_stopping = false;
    std::atomic<bool> m_abortRunning{false};
    std::thread m_worker;
};

}  // namespace engine
