/*
 * Carries requests from the main thread to a worker and their outcomes back. `send` gives the
 * transfer an id, keeps the request in `m_pending` and queues plain values for `runWorker`, which
 * queues the result; `dispatchCompleted` later pairs the two by that id. A result whose id has
 * left `m_pending` is not delivered, so cancelling erases it there as well as from the shared
 * queues. Those queues, `m_runningId` and `m_stopping` change only under `m_mutex`, while
 * callbacks run without it.
 */
#include "engine/network/HttpClient.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/network/CurlTransport.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

std::unique_ptr<HttpClient>& processClient() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

const int HttpClient::kDeliveryPriority = Scheduler::kSystemPriority + 1;

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport)
    : m_transport(transport ? std::move(transport) : std::make_unique<CurlTransport>()) {}

HttpClient::~HttpClient() {
    shutdown();
}

HttpClient& HttpClient::instance() {
    auto& client = processClient();
    if (!client) {
        client = std::make_unique<HttpClient>();
        client->m_followsDirector = true;
    }
    client->followDirector();
    return *client;
}

void HttpClient::destroyInstance() {
    processClient().reset();
}

// Hooks up again when the director has another scheduler, or when the same one no longer has this
// client's update entry.
void HttpClient::followDirector() {
    if (m_shutDown) {
        return;
    }
    Scheduler* const current = Director::instance().scheduler();
    if (current != m_scheduler.get() || !current->hasUpdate(ScheduleTarget::key(this))) {
        deliverOn(current);
    }
}

// The old entry is removed while the old scheduler is still held. The scheduled lambda captures a
// bare `this`, so it must be gone before the client is; `shutdown` sees to that by passing null.
void HttpClient::deliverOn(Scheduler* scheduler) {
    if (m_scheduler) {
        m_scheduler->unscheduleUpdate(ScheduleTarget::key(this));
    }
    m_scheduler.reset(scheduler);
    if (m_scheduler) {
        m_scheduler->scheduleUpdate(ScheduleTarget::key(this), kDeliveryPriority,
                                    [this](float) { dispatchCompleted(); });
    }
}

HttpTransfer HttpClient::makeTransfer(const HttpRequest& request) const {
    HttpTransfer transfer;
    transfer.url = request.url();
    transfer.method = request.method();
    if (request.method() == HttpMethod::Post) {
        transfer.body = request.requestData();
    }
    transfer.connectTimeoutMs = m_connectTimeout.count();
    transfer.readTimeoutMs = m_readTimeout.count();
    transfer.maxReplyBytes = m_maxReplyBytes;
    return transfer;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        ENGINE_CHECK_FAILED("send of no request");
        return;
    }
    if (m_shutDown) {
        logWarning("http: request \"%s\" refused, the client is shut down", request->tag().c_str());
        return;
    }
    if (m_followsDirector) {
        followDirector();
    }
    // Ids start at 1, which leaves 0 free to mean that no transfer runs. A request sent twice gets
    // two ids and so two entries.
    const TransferId id = m_nextId++;
    m_pending.emplace(id, RefPtr<HttpRequest>(request));
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(Job{id, makeTransfer(*request)});
    }
    // Notifying before the first worker exists loses nothing, since the worker tests the queue
    // before it sleeps.
    m_jobReady.notify_one();
    startWorkerIfNeeded();
}

void HttpClient::startWorkerIfNeeded() {
    if (!m_worker.joinable()) {
        m_worker = std::thread([this] { runWorker(); });
    }
}

void HttpClient::runWorker() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (true) {
        m_jobReady.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) {
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock that took the job off the queue, so a cancel finds the transfer
        // either queued or running, never in between.
        m_runningId = job.id;
        m_abortRunning = false;
        lock.unlock();

        HttpTransferResult result = m_transport->perform(job.transfer, m_abortRunning);

        lock.lock();
        // Read under the lock: an earlier cancel has set the flag and the result is discarded; a
        // later one finds the result in `m_finished` and erases it there.
        const bool dropped = m_abortRunning.load();
        m_runningId = 0;
        if (!dropped) {
            m_finished.push_back(Finished{job.id, std::move(result)});
            m_finishedReady.notify_all();
        }
    }
}

void HttpClient::dropTransferLocked(TransferId id) {
    for (auto job = m_jobs.begin(); job != m_jobs.end();) {
        job = job->id == id ? m_jobs.erase(job) : job + 1;
    }
    for (auto done = m_finished.begin(); done != m_finished.end();) {
        done = done->id == id ? m_finished.erase(done) : done + 1;
    }
    if (m_runningId == id) {
        m_abortRunning = true;
        m_transport->wake();
    }
}

void HttpClient::cancel(HttpRequest* request) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (auto entry = m_pending.begin(); entry != m_pending.end();) {
        if (entry->second.get() == request) {
            dropTransferLocked(entry->first);
            entry = m_pending.erase(entry);
        } else {
            ++entry;
        }
    }
}

void HttpClient::cancelAll() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& entry : m_pending) {
        dropTransferLocked(entry.first);
    }
    m_pending.clear();
}

std::size_t HttpClient::dispatchCompleted() {
    std::deque<Finished> ready;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping lets the callbacks run without the lock, so they may send or cancel; results
        // that arrive meanwhile wait for the next call. If the first of three callbacks cancels
        // the third's request, 2 is returned.
        ready.swap(m_finished);
    }
    std::size_t delivered = 0;
    for (Finished& finished : ready) {
        // A callback earlier in this batch may have cancelled this one.
        if (m_pending.count(finished.id) != 0) {
            deliver(std::move(finished));
            ++delivered;
        }
    }
    return delivered;
}

void HttpClient::deliver(Finished finished) {
    const auto entry = m_pending.find(finished.id);
    // The local handle keeps the request alive once its entry is erased. Erasing comes before the
    // callback, so that the callback can send the same request again as a new transfer.
    const RefPtr<HttpRequest> request = entry->second;
    m_pending.erase(entry);

    RefPtr<HttpResponse> response(new HttpResponse(request.get(), std::move(finished.result)));
    response->release();  // the handle holds the one reference
    if (!response->succeeded()) {
        logWarning("http: request \"%s\" failed: %s", request->tag().c_str(), response->errorText().c_str());
    }
    // A copy: the callback may replace itself on the request.
    const HttpRequest::Callback callback = request->callback();
    if (callback) {
        callback(*this, *response);
    }
}

bool HttpClient::waitForCompleted(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_finishedReady.wait_for(lock, limit, [this] { return !m_finished.empty(); });
}

// Deliveries stop first, then the flags are set, and the wake comes before the join, which could
// otherwise last until the running transfer ended by itself. A second call finds no worker to
// join.
void HttpClient::shutdown() {
    deliverOn(nullptr);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
        if (m_runningId != 0) {
            m_abortRunning = true;
        }
        m_finished.clear();
    }
    m_shutDown = true;
    m_jobReady.notify_all();
    m_transport->wake();
    if (m_worker.joinable()) {
        m_worker.join();
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.clear();  // a transfer may have finished before it saw the abort
    }
    m_pending.clear();
}

}  // namespace engine
