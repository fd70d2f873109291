/*
 * Tests the client's queueing, cancelling and shutdown without a network, by giving it a transport
 * that answers from memory. The client calls perform on its worker thread, and a transfer to
 * "hold" blocks there until the test releases it or the client aborts it. Worker and test meet in
 * one Shared struct, guarded by its mutex and signalled through its condition variable. Callbacks
 * append reply bodies, which equal the URLs, to the delivered list when the test thread
 * dispatches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpClient.h"

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::HttpTransfer;
using engine::HttpTransferResult;
using namespace std::chrono_literals;

// Answers every transfer with status 200 and the URL as body; a transfer whose
// URL is "hold" waits until it is released or aborted.
class FakeTransport : public engine::HttpTransport {
public:
    // Lives in the fixture and not in the transport, because the client takes ownership of the
    // transport and the tests still need to read what it saw. Every field is read and written
    // under the mutex.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<HttpTransfer> seen;
        std::vector<std::string> aborted;
        bool holding = false;
        bool released = false;
    };

    explicit FakeTransport(Shared& shared) : m_shared(shared) {}

    HttpTransferResult perform(const HttpTransfer& transfer, const std::atomic<bool>& abort) override {
        std::unique_lock<std::mutex> lock(m_shared.mutex);
        m_shared.seen.push_back(transfer);
        if (transfer.url == "hold") {
            m_shared.holding = true;
            m_shared.changed.notify_all();
            // The wait gives up the mutex, so the test can look at the shared state while the
            // transfer hangs. Both ways out are in the condition, which also covers spurious
            // wake-ups.
            m_shared.changed.wait(lock, [&] { return m_shared.released || abort.load(); });
            m_shared.holding = false;
            // Abort is tested on its own because it wins over a release: when both are set, the
            // transfer counts as aborted.
            if (abort.load()) {
                m_shared.aborted.push_back(transfer.url);
                return {false, 0, {}, "cancelled"};
            }
        }
        return {true, 200, engine::Bytes(transfer.url.begin(), transfer.url.end()), ""};
    }

    void wake() override {
        // The abort flag is not guarded by this mutex. Taking the lock keeps the notification from
        // falling between the worker's check of the flag and its going to sleep, where it would be
        // lost and the worker would hang.
        const std::lock_guard<std::mutex> lock(m_shared.mutex);
        m_shared.changed.notify_all();
    }

private:
    Shared& m_shared;
};

class HttpClientTransport : public ::testing::Test {
protected:
    HttpRequest* send(const std::string& url, HttpMethod method = HttpMethod::Get, const std::string& body = "") {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setMethod(method);
        request->setRequestData(body.data(), body.size());
        request->setCallback([this](HttpClient&, HttpResponse& response) {
            const auto& data = response.responseData();
            delivered.emplace_back(data.begin(), data.end());
        });
        client.send(request);
        return request;
    }

    // Returns once the worker is inside the "hold" transfer. As transfers run in order, all those
    // sent before it have finished by then.
    void waitUntilHolding() {
        std::unique_lock<std::mutex> lock(shared.mutex);
        ASSERT_TRUE(shared.changed.wait_for(lock, 10s, [&] { return shared.holding; }));
    }

    void deliver(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (delivered.size() < count && std::chrono::steady_clock::now() < deadline) {
            client.waitForCompleted(100ms);
            client.dispatchCompleted();
        }
    }

    engine::AutoreleasePool pool;
    // Declared before the client because the transport keeps a reference to it; destruction in
    // reverse order ends the client first.
    FakeTransport::Shared shared;
    HttpClient client{std::make_unique<FakeTransport>(shared)};
    std::vector<std::string> delivered;
};

TEST_F(HttpClientTransport, TransferCarriesTheRequestAndTheTimeouts) {
    EXPECT_EQ(client.connectTimeout(), 10s);
    EXPECT_EQ(client.readTimeout(), 20s);
    send("get", HttpMethod::Get, "ignored for GET");
    // Changed after the first send, yet that transfer must still show 10000 and 20000 ms: the
    // time-outs are taken when a request is sent, not when it runs.
    client.setConnectTimeout(250ms);
    client.setReadTimeout(750ms);
    send("post", HttpMethod::Post, "a=1&b=2");
    deliver(2);

    const std::lock_guard<std::mutex> lock(shared.mutex);
    ASSERT_EQ(shared.seen.size(), 2u);
    EXPECT_EQ(shared.seen[0].method, HttpMethod::Get);
    // Request data set on a GET is left out of the transfer.
    EXPECT_TRUE(shared.seen[0].body.empty());
    EXPECT_EQ(shared.seen[0].connectTimeoutMs, 10000);
    EXPECT_EQ(shared.seen[0].readTimeoutMs, 20000);
    EXPECT_EQ(shared.seen[1].method, HttpMethod::Post);
    EXPECT_EQ(std::string(shared.seen[1].body.begin(), shared.seen[1].body.end()), "a=1&b=2");
    EXPECT_EQ(shared.seen[1].connectTimeoutMs, 250);
    EXPECT_EQ(shared.seen[1].readTimeoutMs, 750);
}

TEST_F(HttpClientTransport, CancellingTheRunningTransferAbortsItAndMovesOn) {
    HttpRequest* held = send("hold");
    send("next");
    waitUntilHolding();
    client.cancel(held);
    deliver(1);
    EXPECT_EQ(delivered, std::vector<std::string>{"next"});
    const std::lock_guard<std::mutex> lock(shared.mutex);
    EXPECT_EQ(shared.aborted, std::vector<std::string>{"hold"});
}

TEST_F(HttpClientTransport, SendingOneRequestTwiceDeliversTwice) {
    HttpRequest* request = send("twice");
    client.send(request);
    EXPECT_EQ(client.pendingCount(), 2u);
    deliver(2);
    EXPECT_EQ(delivered, (std::vector<std::string>{"twice", "twice"}));

    // Cancelling a request drops every transfer of it.
    HttpRequest* held = send("hold");
    client.send(held);
    waitUntilHolding();
    client.cancel(held);
    // The count drops to zero at once, covering both the running transfer and the queued one of
    // the same request.
    EXPECT_EQ(client.pendingCount(), 0u);
    send("after");
    deliver(3);
    EXPECT_EQ(delivered.back(), "after");
    EXPECT_EQ(delivered.size(), 3u);
}

TEST_F(HttpClientTransport, CallbacksMaySendAndCancelDuringDelivery) {
    HttpRequest* second = nullptr;
    HttpRequest* first = HttpRequest::create();
    first->setUrl("first");
    // second is captured by reference and still null here. That works because callbacks run only
    // in dispatchCompleted, which is called after second has been assigned.
    first->setCallback([&](HttpClient& self, HttpResponse&) {
        delivered.emplace_back("first");
        self.cancel(second);  // finished too, waiting in the same batch
        send("from callback");
    });
    client.send(first);
    second = send("second");
    send("hold");
    waitUntilHolding();  // so both earlier transfers have finished

    // Two transfers were ready, but the first callback cancelled the other, so only one delivery
    // is counted.
    EXPECT_EQ(client.dispatchCompleted(), 1u);
    EXPECT_EQ(delivered, std::vector<std::string>{"first"});
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        shared.released = true;
        shared.changed.notify_all();
    }
    deliver(3);
    // "hold" was queued before the callback sent its request, so it is delivered first.
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "hold", "from callback"}));
}

TEST_F(HttpClientTransport, ShutdownReleasesAHeldTransferAndDropsTheRest) {
    send("hold");
    send("never");
    waitUntilHolding();
    client.shutdown();
    EXPECT_EQ(client.dispatchCompleted(), 0u);
    const std::lock_guard<std::mutex> lock(shared.mutex);
    EXPECT_EQ(shared.aborted, std::vector<std::string>{"hold"});
    // Only "hold" ever reached the transport; "never" was dropped from the queue.
    EXPECT_EQ(shared.seen.size(), 1u);
}

}  // namespace
