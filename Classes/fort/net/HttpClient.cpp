/*
 * Sends game requests one at a time and hands the replies on in order. A request becomes a node,
 * enters the queue through enqueue, and startHead sends it once it is the head and nothing holds
 * the line. The engine's callback unframes the reply, then advanceQueue pops, resends or stalls
 * the head; kept texts wait until onIdle delivers them. m_inFlight marks the line as busy, and
 * m_sessionAwaited shuts it after a login. The queue and the kept replies each have a lock of
 * their own.
 */
#include "fort/net/HttpClient.h"

#include <chrono>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/ReplyFrame.h"
#include "fort/net/ReplyMessages.h"
#include "fort/net/ServerAddress.h"
#include "fort/state/LogicInfo.h"
#include "lumen/thread/AutoLock.h"

namespace fort {

namespace {

// The slot is a function-local static, so it exists from its first use on. Returning a reference
// lets the callers below replace the pointer itself.
HttpClient*& singletonSlot() {
    static HttpClient* client = nullptr;
    return client;
}

// Made right after the first client, and so after the engine client that the
// constructor reached, this runs before that one is destroyed at exit.
struct ReleaseAtExit {
    ~ReleaseAtExit() { HttpClient::destroySingleton(); }
};

}  // namespace

HttpClient& HttpClient::getSingleton() {
    if (!singletonSlot()) {
        singletonSlot() = new HttpClient();
        // Constructed only once, even if the client is destroyed and made again; at exit it
        // releases whichever client the slot holds then.
        static ReleaseAtExit releaseAtExit;
        (void)releaseAtExit;
    }
    return *singletonSlot();
}

void HttpClient::destroySingleton() {
    // The slot is emptied before the release, so a second call finds null and releases nothing.
    HttpClient* const client = std::exchange(singletonSlot(), nullptr);
    if (client) {
        client->release();
    }
}

HttpClient::HttpClient() : m_baseAddress(readServerAddressSetting()) {
    setEngineClient(&engine::HttpClient::instance());
}

HttpClient::~HttpClient() {
    // A running transfer's callback has captured this object as a plain pointer, so the transfer
    // has to be cancelled before the object goes away.
    resetRequests();
}

bool HttpClient::setBaseAddress(const std::string& address) {
    std::string reason;
    if (!isServerAddress(address, &reason)) {
        engine::logWarning("http: server address refused: %s", reason.c_str());
        return false;
    }
    m_baseAddress = address;
    return true;
}

// The timeouts and the size limit are settings of the engine client, not of this class, so each
// client set here receives them anew.
void HttpClient::setEngineClient(engine::HttpClient* client) {
    if (!client) {
        ENGINE_CHECK_FAILED("the game client needs an engine client");
        return;
    }
    m_engine = client;
    m_engine->setConnectTimeout(std::chrono::milliseconds(kConnectTimeoutMs));
    m_engine->setReadTimeout(std::chrono::milliseconds(kReadTimeoutMs));
    m_engine->setMaxReplyBytes(kMaxReplyBodyBytes);
}

// ----- wire forms -----------------------------------------------------------

void HttpClient::doHttpRequest(const std::string& path, const std::string& params, bool dropOnFail, bool journal,
                               bool credentials) {
    enqueue(makeNode(path, params, dropOnFail, false, journal, credentials));
}

void HttpClient::doHttpRequestPost(const std::string& path, const std::string& params, bool dropOnFail,
                                   bool journal, bool credentials) {
    enqueue(makeNode(path, params, dropOnFail, true, journal, credentials));
}

// No separator is added between the prefix and the parameters, so the prefix must end in a form
// they can follow. For "a.php" and "x=1" the result is the base address, "a.php?", the prefix and
// "x=1".
std::string HttpClient::makeCommonGetURL(const std::string& path, const std::string& params) const {
    return m_baseAddress + path + "?" + commonPrefix(true) + params;
}

std::string HttpClient::makeCommonGetURLEx(const std::string& path, const std::string& params) const {
    return m_baseAddress + path + "?" + commonPrefix(false) + params;
}

std::string HttpClient::makeCommonPostParam(const std::string& params) const {
    return commonPrefix(true) + params;
}

std::string HttpClient::makeCommonPostParamEx(const std::string& params) const {
    return commonPrefix(false) + params;
}

engine::HttpRequest* HttpClient::makeRequest(const std::string& url, bool isPost) {
    engine::HttpRequest* const request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setMethod(isPost ? engine::HttpMethod::Post : engine::HttpMethod::Get);
    request->setTag(isPost ? "POST fort" : "GET fort");
    request->setCallback([this](engine::HttpClient&, engine::HttpResponse& response) {
        onHttpRequestCompleted(response.request(), response);
    });
    return request;
}

HttpClient::_RequestNode HttpClient::makeNode(const std::string& path, const std::string& params, bool dropOnFail,
                                              bool isPost, bool journal, bool credentials) {
    // A GET starts without a URL because stamping writes all of it, address included. A POST gets
    // its URL here and only its body is stamped later, so it keeps the base address it was made
    // with.
    const _RequestNode node = nodeOf(makeRequest(isPost ? m_baseAddress + path : std::string(), isPost), path, params,
                                     dropOnFail, isPost, journal, credentials);
    stampWireForm(node);
    return node;
}

// There is no parameter for opensSession: it stays false unless the caller sets it on the returned
// node.
HttpClient::_RequestNode HttpClient::nodeOf(engine::HttpRequest* request, const std::string& path,
                                            const std::string& params, bool dropOnFail, bool isPost, bool journal,
                                            bool credentials) {
    _RequestNode node;
    node.request = request;
    node.path = path;
    node.params = params;
    node.dropOnFail = dropOnFail;
    node.isPost = isPost;
    node.journal = journal;
    node.credentials = credentials;
    return node;
}

// Builds from the node's bare path and params, never from what the request already carries, so
// stamping again replaces the old prefix instead of adding a second one.
void HttpClient::stampWireForm(const _RequestNode& node) const {
    if (node.isPost) {
        const std::string body =
            node.credentials ? makeCommonPostParam(node.params) : makeCommonPostParamEx(node.params);
        node.request->setRequestData(body.data(), body.size());
    } else {
        node.request->setUrl(node.credentials ? makeCommonGetURL(node.path, node.params)
                                              : makeCommonGetURLEx(node.path, node.params));
    }
}

// ----- the queue ------------------------------------------------------------

void HttpClient::pushRequest(engine::HttpRequest* request, const std::string& path, const std::string& params,
                             bool dropOnFail, bool isPost, bool journal, bool credentials) {
    if (!request) {
        ENGINE_CHECK_FAILED("a request to queue is missing");
        return;
    }
    // The caller's request is not stamped yet. When it becomes the head, startHead overwrites the
    // URL of a GET or the body of a POST from path and params; the URL of a POST stays the
    // caller's.
    enqueue(nodeOf(request, path, params, dropOnFail, isPost, journal, credentials));
}

void HttpClient::enqueue(_RequestNode node) {
    const lumen::AutoLock lock(m_requestLock);
    const bool journal = node.journal;
    m_requests.push_back(std::move(node));
    // The node is already queued but nothing has been sent for it, so the journal is brought up to
    // date before its transfer can begin.
    if (journal) {
        save();
    }
    // The head, not necessarily the new node: requests queued while paused go first.
    startHeadIfFree();
}

void HttpClient::startHeadIfFree() {
    // After a stall m_inFlight is still set, so queueing another request does not restart the
    // line.
    if (m_inFlight || m_requests.empty() || m_sessionAwaited) {
        return;
    }
    if (LogicInfo::getSingleton().m_paused) {
        return;  // the head goes out on the return from the background
    }
    startHead();
}

// Needs a non-empty queue, since front() on an empty deque is undefined; both callers check this
// first while holding the request lock.
void HttpClient::startHead() {
    stampWireForm(m_requests.front());
    m_inFlight = m_requests.front().request;
    sendInFlight();
}

void HttpClient::sendInFlight() {
    m_engine->send(m_inFlight.get());
}

const HttpClient::_RequestNode* HttpClient::nodeOf(const engine::HttpRequest* request) const {
    for (const _RequestNode& node : m_requests) {
        if (node.request.get() == request) {
            return &node;
        }
    }
    return nullptr;
}

void HttpClient::onHttpRequestCompleted(engine::HttpRequest* sender, engine::HttpResponse& response) {
    // Counted as a failure in advance, so that onFailedHead, reached through advanceQueue, sees
    // this transfer included; a success sets the count back to 0 further down.
    ++m_failureCount;
    const lumen::AutoLock lock(m_requestLock);
    if (m_requests.empty()) {
        return;
    }
    const _RequestNode* const node = nodeOf(sender);
    // Copied out of the node because advanceQueue may pop it and leave the pointer dangling, while
    // opensSession is still needed when the reply is kept.
    const std::string path = node ? node->path : std::string();
    const bool opensSession = node && node->opensSession;
    bool succeeded = response.succeeded();
    std::optional<std::string> text;
    if (succeeded) {
        text = unframe(path, response, succeeded);
    }
    // Before the queue moves on: what follows a login waits for its answer.
    if (succeeded && text && opensSession) {
        m_sessionAwaited = true;
    }
    // Takes m_requestLock again on the same thread, so this lock has to be reentrant.
    advanceQueue(response.request(), succeeded);
    if (succeeded) {
        m_failureCount = 0;
        if (text) {
            // The response lock is taken inside the request lock here. onIdle gives up the first
            // before taking the second, so the two are never nested the other way round.
            const lumen::AutoLock replies(m_responseLock);
            m_responseTexts.push_back(KeptReply{std::move(*text), opensSession});
        }
    }
}

std::optional<std::string> HttpClient::unframe(const std::string& path, engine::HttpResponse& response,
                                               bool& succeeded) {
    const engine::Bytes& body = response.responseData();
    std::string reason;
    bool overLimit = false;
    std::optional<std::string> text = unframeReply(body.data(), body.size(), &reason, &overLimit);
    if (!text && overLimit) {
        // Nothing of it can be used: the request is sent again as after any
        // failed transfer, and the player hears of it if it keeps failing.
        engine::logWarning("http: reply to %s refused: %s; the transfer counts as failed", path.c_str(),
                           reason.c_str());
        succeeded = false;
    } else if (!text) {
        // Here succeeded stays true: the request leaves the queue as answered and is not repeated,
        // but no text is kept for delivery.
        engine::logWarning("http: reply to %s refused: %s", path.c_str(), reason.c_str());
    }
    return text;
}

// Moves the queue by the transfer result alone; it neither raises the failure count nor keeps a
// reply.
void HttpClient::onRequestCompleted(engine::HttpResponse& response) {
    advanceQueue(response.request(), response.succeeded());
}

void HttpClient::advanceQueue(engine::HttpRequest* request, bool succeeded) {
    const lumen::AutoLock lock(m_requestLock);
    if (!succeeded) {
        // A failure reported for a request that is no longer the head is ignored, so it can
        // neither resend nor drop the one now waiting.
        if (m_requests.empty() || m_requests.front().request.get() != request) {
            return;
        }
        ENGINE_CHECK(m_inFlight.get() == request, "the failed head is not the request in flight");
        if (!m_requests.front().dropOnFail) {
            onFailedHead(request);
            return;
        }
        // A dropped request must not bring the next head closer to a stall, so its own failure is
        // taken back: a count of 2 rises to 3 on completion and returns to 2 here. The test keeps
        // it from going below 0.
        m_failureCount = m_failureCount > 0 ? m_failureCount - 1 : 0;
    }
    popHead(request);
}

void HttpClient::onFailedHead(engine::HttpRequest* request) {
    // The resend follows at once, without a delay. The count already includes the present failure,
    // so 1 to 3 send again and 4 falls through to the notification.
    if (m_failureCount < kStallFailures) {
        engine::logInfo("http: %s failed (%d in a row), sent again", m_requests.front().path.c_str(),
                        m_failureCount);
        stampWireForm(m_requests.front());
        m_inFlight = request;
        sendInFlight();
        return;
    }
    // The head stays queued and counted as in flight: nothing more goes out
    // until the return from the background.
    engine::logWarning("http: %s failed %d times in a row; the queue waits", m_requests.front().path.c_str(),
                       m_failureCount);
    NotifyListenerMgr::getSingleton().onNotify(NotifyId::NetworkFailed);
}

void HttpClient::popHead(engine::HttpRequest* request) {
    if (m_requests.empty() || m_requests.front().request.get() != request) {
        return;
    }
    ENGINE_CHECK(m_inFlight.get() == request, "the completed head is not the request in flight");
    const bool journalled = m_requests.front().journal;
    m_requests.pop_front();
    if (journalled) {
        // Runs after the pop, so the finished request is no longer among those to be journalled.
        save();
    }
    // Must come before the next start, which returns at once while m_inFlight is set.
    m_inFlight.reset();
    startHeadIfFree();
}

void HttpClient::onIdle() {
    KeptReply reply;
    {
        // Taken out first: delivery may queue requests and may end in a
        // listener that reaches back into the client.
        const lumen::AutoLock lock(m_responseLock);
        if (m_responseTexts.empty()) {
            return;
        }
        reply = std::move(m_responseTexts.front());
        m_responseTexts.pop_front();
    }
    deliverReply(reply.text);
    // Only after the delivery has returned: opened earlier, the line could send a request queued
    // by one of the handlers with the old session.
    if (reply.opensSession) {
        // The new session is in the player's record: the queue goes on with it.
        const lumen::AutoLock lock(m_requestLock);
        m_sessionAwaited = false;
        startHeadIfFree();
    }
}

void HttpClient::deliverReply(const std::string& text) const {
    const ReplyMessages reply = parseReplyMessages(text);
    // A refusal does not end the delivery: the messages that were parsed still go to the hub, in
    // their order.
    if (!reply.refusal.empty()) {
        engine::logWarning("http: reply not taken whole: %s", reply.refusal.c_str());
    }
    for (const Json::Value& message : reply.messages) {
        NetListenerMgr::getSingleton().onProc(message);
    }
}

void HttpClient::onResume() {
    const lumen::AutoLock lock(m_requestLock);
    // While a login's answer is awaited onIdle will start the head after delivering it, so there
    // is nothing to send here.
    if (m_requests.empty() || m_sessionAwaited) {
        return;
    }
    if (m_inFlight) {
        // A transfer still running would answer the same request twice.
        m_engine->cancel(m_inFlight.get());
    }
    // This also ends a stall. The failure count is kept, so after a stall at 4 one more failure
    // makes 5 and stalls the queue again without further resends.
    startHead();
}

// Replies already kept are not touched: onIdle still delivers them after the reset.
void HttpClient::resetRequests() {
    const lumen::AutoLock lock(m_requestLock);
    if (m_inFlight) {
        m_engine->cancel(m_inFlight.get());
        m_inFlight.reset();
    }
    m_requests.clear();
    m_sessionAwaited = false;
}

// A login counts first as a queued node and then through the flag. Both change under the request
// lock held here, so no gap shows between them.
bool HttpClient::sessionPending() const {
    const lumen::AutoLock lock(m_requestLock);
    if (m_sessionAwaited) {
        return true;
    }
    for (const _RequestNode& node : m_requests) {
        if (node.opensSession) {
            return true;
        }
    }
    return false;
}

std::size_t HttpClient::requestCount() const {
    const lumen::AutoLock lock(m_requestLock);
    return m_requests.size();
}

// The nodes are copies but share their requests by reference, so a request in the returned list
// stays alive after the queue has popped it.
std::vector<HttpClient::_RequestNode> HttpClient::requests() const {
    const lumen::AutoLock lock(m_requestLock);
    return std::vector<_RequestNode>(m_requests.begin(), m_requests.end());
}

std::size_t HttpClient::pendingReplyCount() const {
    const lumen::AutoLock lock(m_responseLock);
    return m_responseTexts.size();
}

// ----- the boot scene -------------------------------------------------------

void HttpClient::setBootScene(engine::Ref* scene) {
    m_bootScene.reset(scene);
}

void HttpClient::onBootSceneRelease() {
    m_bootScene.reset();
}

}  // namespace fort
