/*
 * Runs the HTTP client over real sockets against a loopback server and checks both ends of the
 * exchange. The fixture sends requests whose callback copies the reply into a list of completions,
 * and the test thread pumps the client until enough have arrived. Tests then compare that list
 * with the requests the server recorded. Faults injected into the server bring about slow, dropped
 * and refused replies, which cover time-outs, cancelling and shutdown. Because transfers run one
 * at a time in sending order, tests may index completions and records by position.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <json/json.h>
#include <zlib.h>

#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpClient.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"

namespace {

using engine::HttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using testing_support::InjectedFault;
using testing_support::LoopbackServer;
using testing_support::ServerFault;
using namespace std::chrono_literals;
using namespace std::string_literals;

// One delivered reply, copied out as plain values so that checks can run after the callback has
// returned, without relying on the response object still existing.
struct Completion {
    std::string tag;
    bool succeeded = false;
    long code = 0;
    std::string body;
    std::string error;
    std::thread::id thread;
    // Compared with the pointer that send returned, never dereferenced.
    const HttpRequest* request = nullptr;
};

class HttpClientLoopback : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(server.running()) << "the loopback server did not start"; }

    HttpRequest* send(const std::string& tag, const std::string& scriptAndQuery,
                      HttpMethod method = HttpMethod::Get, const std::string& body = "") {
        return sendTo(tag, server.url(scriptAndQuery), method, body);
    }

    // Takes a complete URL, which lets a test aim at an address other than the loopback server's.
    // The returned pointer is what cancel needs, and the tag tells replies apart in the
    // completions.
    HttpRequest* sendTo(const std::string& tag, const std::string& url, HttpMethod method = HttpMethod::Get,
                        const std::string& body = "") {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setMethod(method);
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setCallback([this](HttpClient&, HttpResponse& response) {
            const auto& data = response.responseData();
            // Runs inside dispatchCompleted on the thread that called it, so the list needs no
            // lock. The recorded thread id lets a test verify exactly that.
            completions.push_back({response.request()->tag(), response.succeeded(), response.responseCode(),
                                   std::string(data.begin(), data.end()), response.errorText(),
                                   std::this_thread::get_id(), response.request()});
        });
        client.send(request);
        return request;
    }

    // Delivers until `count` completions have arrived or the limit has passed.
    void deliver(std::size_t count, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // The count is the total in the list, not the number of new arrivals: after deliver(2),
        // one more reply is awaited with deliver(3). Running into the limit is not reported here,
        // so the caller has to check the completions itself.
        while (completions.size() < count && std::chrono::steady_clock::now() < deadline) {
            // Waiting in short slices brings the loop back to its deadline check even when nothing
            // completes.
            client.waitForCompleted(100ms);
            client.dispatchCompleted();
        }
    }

    std::vector<std::string> tags() const {
        std::vector<std::string> all;
        for (const auto& completion : completions) {
            all.push_back(completion.tag);
        }
        return all;
    }

    // Members are destroyed in reverse order, so the client goes before the server it talks to,
    // and the pool outlives both.
    engine::AutoreleasePool pool;
    LoopbackServer server;
    HttpClient client;
    std::vector<Completion> completions;
};

TEST_F(HttpClientLoopback, GetAndPostRoundTrips) {
    struct Case {
        HttpMethod method;
        std::string scriptAndQuery;
        std::string body;
        std::string script;
        int ctrl;
        std::string param;
        std::string value;
    };
    // In the last case %26 is an escaped ampersand. It has to come back as part of the value,
    // after the three bytes of %E4%BD%A0, and must not start a new parameter.
    const std::vector<Case> cases = {
        {HttpMethod::Get, "rankctrl2.php?zlib=1&ctrl=2&type=cup", "", "rankctrl2.php", 2, "type", "cup"},
        {HttpMethod::Post, "otherctrl2.php", "zlib=1&ctrl=3&logid=77", "otherctrl2.php", 3, "logid", "77"},
        {HttpMethod::Post, "clanctrl.php", "ctrl=10&chat=%E4%BD%A0%26", "clanctrl.php", 10, "chat", "\xe4\xbd\xa0&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scriptAndQuery);
        // Clears the server's record, so that each case can expect exactly one request in it.
        ASSERT_TRUE(server.reset());
        completions.clear();
        // The s suffix keeps all 13 bytes. Built from a plain char pointer, the string would end
        // at the zero byte after 4 of them, and the test would not show that binary replies
        // survive.
        const std::string reply = "7 \x78\x9c\x00\xff binary"s;
        ASSERT_TRUE(server.scriptBody(c.script, c.ctrl, reply));
        const HttpRequest* request = send("tag-" + c.script, c.scriptAndQuery, c.method, c.body);
        deliver(1);

        ASSERT_EQ(completions.size(), 1u);
        EXPECT_TRUE(completions[0].succeeded) << completions[0].error;
        EXPECT_EQ(completions[0].code, 200);
        EXPECT_EQ(completions[0].body, reply);
        EXPECT_EQ(completions[0].error, "");
        EXPECT_EQ(completions[0].tag, "tag-" + c.script);
        EXPECT_EQ(completions[0].request, request);

        const auto record = server.requests();
        ASSERT_EQ(record.size(), 1u);
        EXPECT_EQ(record[0].method, c.method == HttpMethod::Get ? "GET" : "POST");
        EXPECT_EQ(record[0].script, c.script);
        EXPECT_EQ(record[0].ctrl, c.ctrl);
        EXPECT_EQ(record[0].param(c.param), c.value);
    }
}

// The reply text: the declared length, a space, the zlib stream of the text.
Json::Value unframe(const std::string& body) {
    // Only the first space separates the parts, as the compressed stream may hold bytes equal to a
    // space. For "5 " followed by a stream, the length is 5 and the stream starts at index 2. A
    // body without a space, or one that does not decompress, gives a null value, whose "cid" reads
    // as an empty string and so fails the caller's comparison.
    const std::size_t space = body.find(' ');
    if (space == std::string::npos) {
        return Json::Value();
    }
    uLongf length = std::stoul(body.substr(0, space));
    std::string text(length, '\0');
    const std::string stream = body.substr(space + 1);
    // zlib reads length as the room in the buffer and overwrites it with the number of bytes
    // produced, which is why the text is cut to length afterwards.
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &length, reinterpret_cast<const Bytef*>(stream.data()),
                   stream.size()) != Z_OK) {
        return Json::Value();
    }
    Json::Value message;
    std::istringstream in(text.substr(0, length));
    std::string errors;
    Json::parseFromStream(Json::CharReaderBuilder(), in, &message, &errors);
    return message;
}

TEST_F(HttpClientLoopback, ServerSpeaksTheLoginExchange) {
    send("version", "verctrl2.php?uid=0&sid=0&handle=&zlib=1&ctrl=3&clientname=pavix&ver=1403210&csvver=0&jsonver=0");
    send("login", "vellum_userctrl5.php?zlib=1&ctrl=10&upid=1&upuid=device-7");
    deliver(2);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(unframe(completions[0].body)["cid"].asString(), "ver");

    // The login reply is a batch: nums holds the number of messages and they sit under c0, c1 and
    // so on. With nums at 3 the last one is c2, hence count - 1 below.
    const Json::Value batch = unframe(completions[1].body);
    ASSERT_EQ(batch["cid"].asString(), "cmbmsg");
    const int count = batch["nums"].asInt();
    ASSERT_GE(count, 3);
    const Json::Value& user = batch["c0"];
    EXPECT_EQ(user["cid"].asString(), "userinfo");
    EXPECT_EQ(batch["c" + std::to_string(count - 1)]["cid"].asString(), "initok");

    // The keep-alive must use the ids the server has just handed out, so this request can only be
    // built once the login reply has been delivered.
    const std::string credentials = "uid=" + std::to_string(user["uid"].asInt()) +
                                    "&sid=" + std::to_string(user["sessionid"].asInt()) +
                                    "&handle=" + user["handle"].asString() + "&zlib=1&";
    send("keep-alive", "keeplive.php?" + credentials + "ctrl=1");
    deliver(3);
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_EQ(unframe(completions[2].body)["cid"].asString(), "time");
    EXPECT_EQ(server.accounts()[0]["upuid"].asString(), "device-7");
}

TEST_F(HttpClientLoopback, CompletionWaitsForTheMainThread) {
    send("only", "keeplive.php?ctrl=1");
    ASSERT_TRUE(client.waitForCompleted(10s));
    EXPECT_TRUE(completions.empty()) << "nothing is delivered before the main thread asks";
    // A finished transfer still counts as pending until its callback has been dispatched.
    EXPECT_EQ(client.pendingCount(), 1u);

    EXPECT_EQ(client.dispatchCompleted(), 1u);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].thread, std::this_thread::get_id());
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_EQ(client.dispatchCompleted(), 0u);
}

TEST_F(HttpClientLoopback, TransfersRunOneAfterAnotherInSendingOrder) {
    // Only the first request is delayed. A client that ran transfers side by side would finish the
    // other two earlier, and the order of the tags would show it.
    ASSERT_TRUE(server.injectFault(InjectedFault::slow(300).on("warctrl2.php", 1)));
    send("slow", "warctrl2.php?ctrl=1");
    send("second", "warctrl2.php?ctrl=3&destuid=5");
    send("third", "rankctrl2.php?ctrl=2");
    deliver(3);
    EXPECT_EQ(tags(), (std::vector<std::string>{"slow", "second", "third"}));
    const auto record = server.requests();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[1].param("destuid"), "5");
}

// The address of a loopback port that refuses connections: bound, never listening.
class RefusingPort {
public:
    // The zeroed address leaves the port at 0, which asks the system to pick a free one, and
    // getsockname then reads back which it was. The socket stays open for the object's lifetime,
    // so the port remains taken while nothing listens on it. If either call fails the URL stays
    // empty, which the test checks before using it.
    RefusingPort() : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            m_url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/vellumserv8/keeplive.php";
        }
    }
    ~RefusingPort() { ::close(m_socket); }
    const std::string& url() const { return m_url; }

private:
    int m_socket;
    std::string m_url;
};

TEST_F(HttpClientLoopback, FailuresAreReportedAsFailures) {
    const RefusingPort refusing;
    ASSERT_FALSE(refusing.url().empty());
    struct Case {
        const char* name;
        std::optional<InjectedFault> fault;
        long code;
        std::string error;  // "" when the transport's own words
    };
    // An error status keeps its code and has a fixed text. The other two never get a status, so
    // the code is 0, and their error only has to be non-empty because its wording comes from the
    // transport.
    const std::vector<Case> cases = {
        {"server error", InjectedFault::errorStatus(503), 503, "HTTP status 503"},
        {"dropped connection", InjectedFault::of(ServerFault::Drop), 0, ""},
        {"refused connection", std::nullopt, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions.clear();
        testing_support::LogCapture log;
        // A case without a fault needs no server at all and goes to the refusing port instead.
        if (c.fault) {
            ASSERT_TRUE(server.injectFault(*c.fault));
            send(c.name, "keeplive.php?ctrl=1");
        } else {
            sendTo(c.name, refusing.url());
        }
        deliver(1);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_FALSE(completions[0].succeeded);
        EXPECT_EQ(completions[0].code, c.code);
        EXPECT_FALSE(completions[0].error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(completions[0].error, c.error);
        }
        EXPECT_TRUE(log.contains("failed")) << log.text();
        // The query can carry a uid and a session id, as the keep-alive of the login test does, so
        // the failure message must leave the URL out.
        EXPECT_FALSE(log.contains("keeplive")) << "no URL in the log: " << log.text();
    }
}

TEST_F(HttpClientLoopback, SlowReplyEndsAtTheReadTimeout) {
    client.setReadTimeout(300ms);
    ASSERT_TRUE(server.injectFault(InjectedFault::slow(20000)));
    const auto started = std::chrono::steady_clock::now();
    send("slow", "keeplive.php?ctrl=1");
    deliver(1, 15s);
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_FALSE(completions[0].succeeded);
    EXPECT_EQ(completions[0].error, "read time-out");
    // The client's default read time-out is 20 seconds, so finishing within 15 shows that the
    // value set above was the one applied.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

TEST_F(HttpClientLoopback, CancelledRequestsAreNeverDelivered) {
    ASSERT_TRUE(server.injectFault(InjectedFault::slow(20000).on("warctrl2.php")));
    HttpRequest* running = send("running", "warctrl2.php?ctrl=1");
    HttpRequest* queued = send("queued", "warctrl2.php?ctrl=4");
    send("kept", "rankctrl2.php?ctrl=2");
    // Makes sure the first transfer has reached the server, so that cancelling it tests an abort
    // and not the removal of a queued request.
    ASSERT_TRUE(server.waitForRequests(1, 10s));

    // The queued one first: once the running transfer is aborted the worker
    // would otherwise be free to start it before its cancel arrives.
    client.cancel(queued);
    client.cancel(running);
    deliver(1);
    EXPECT_EQ(tags(), std::vector<std::string>{"kept"});
    EXPECT_EQ(client.pendingCount(), 0u);

    const auto record = server.requests();
    // The two records are the aborted request and the kept one; the order of their scripts shows
    // that the worker carried on after the abort.
    ASSERT_EQ(record.size(), 2u) << "the queued request never went out";
    EXPECT_EQ(record[0].ctrl, 1);
    EXPECT_EQ(record[1].script, "rankctrl2.php");
}

TEST_F(HttpClientLoopback, CancelAfterTheTransferFinishedStillSuppressesDelivery) {
    HttpRequest* request = send("finished", "keeplive.php?ctrl=1");
    ASSERT_TRUE(client.waitForCompleted(10s));
    // The reply is already waiting for dispatch here, so the cancel has to remove a finished
    // result, with no transfer left to abort.
    client.cancel(request);
    EXPECT_EQ(client.dispatchCompleted(), 0u);
    EXPECT_TRUE(completions.empty());
}

TEST_F(HttpClientLoopback, ShutdownAbortsTheTransferInFlight) {
    ASSERT_TRUE(server.injectFault(InjectedFault::slow(20000)));
    send("in flight", "keeplive.php?ctrl=1");
    send("queued", "keeplive.php?ctrl=1");
    ASSERT_TRUE(server.waitForRequests(1, 10s));

    const auto started = std::chrono::steady_clock::now();
    client.shutdown();
    // The server would hold its reply far longer than this, so a quick return means the transfer
    // was aborted and not waited for.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_EQ(client.dispatchCompleted(), 0u);
    EXPECT_EQ(client.pendingCount(), 0u);

    testing_support::LogCapture log;
    send("late", "keeplive.php?ctrl=1");
    // A request sent after shutdown is dropped with a log line and never becomes pending. The
    // server's count of 1 below covers both this one and the queued one.
    EXPECT_EQ(client.pendingCount(), 0u);
    EXPECT_TRUE(log.contains("shut down"));
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(HttpClientLoopback, OversizedReplyFailsAndTheNextOneWorks) {
    // The limit is inclusive: 4096 bytes are refused, while exactly 1024 pass. The refused reply
    // arrives with an empty body, not a truncated one.
    client.setMaxReplyBytes(1024);
    ASSERT_TRUE(server.scriptBody("rankctrl2.php", -1, std::string(4096, 'x')));
    ASSERT_TRUE(server.scriptBody("rankctrl2.php", -1, std::string(1024, 'y')));
    send("too large", "rankctrl2.php?ctrl=2");
    send("fits", "rankctrl2.php?ctrl=2");
    deliver(2);
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_FALSE(completions[0].succeeded);
    EXPECT_EQ(completions[0].error, "reply too large");
    EXPECT_TRUE(completions[0].body.empty());
    EXPECT_TRUE(completions[1].succeeded);
    EXPECT_EQ(completions[1].body.size(), 1024u);
}

}  // namespace
