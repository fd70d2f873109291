// The request queue against the loopback server: one request in flight,
// resends, the stall, the pause, the resend on resume, and one reply per frame.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "fort/hub/NotifyIds.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using protocol_test::ClientTest;
using protocol_test::MessageLog;
using protocol_test::NotifyLog;
using testing_support::InjectedFault;
using testing_support::LoopbackServer;
using testing_support::ServerFault;

// A message with nothing but a cid, so MessageLog::cids() is enough to tell which replies were
// delivered and in what order.
Json::Value marker(const std::string& cid) {
    Json::Value message;
    message["cid"] = cid;
    return message;
}

class QueueTest : public ClientTest {
protected:
    // The counter starts at 41, so the first numbered request carries 42. Tests that need another
    // server state or session change it after this.
    void SetUp() override {
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        giveCredentials(10001, 77, "h", 41);
    }

    // Counts what the server received, so a resend counts again; requestCount() on the client
    // counts a waiting request once.
    std::size_t arrived() const { return server.requests().size(); }

    // Runs frames for a while; for showing that nothing more goes out.
    void idleFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            frame();
        }
    }

    std::vector<std::string> scripts() const {
        std::vector<std::string> all;
        for (const auto& request : server.requests()) {
            all.push_back(request.script);
        }
        return all;
    }

    LoopbackServer server;
};

TEST_F(QueueTest, OneRequestIsInFlightAndTheRestGoInOrder) {
    client().harvest(1, 1, 10);
    client().getGold(3);
    client().findUser();
    // No frame has run, yet the first request is already in flight: queueing it started the
    // transfer. It still counts as queued until its answer is in.
    EXPECT_EQ(client().requestCount(), 3u);
    EXPECT_NE(client().inFlight(), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(scripts(), (std::vector<std::string>{"buildingctrl2.php", "buildingctrl2.php", "warctrl2.php"}));
    EXPECT_EQ(client().inFlight(), nullptr);
}

TEST_F(QueueTest, FourFailuresStallTheQueueUntilResume) {
    NotifyLog notes;
    // The fault covers four transfers in a row, which is the number of failures that stalls the
    // queue.
    ASSERT_TRUE(server.injectFault([] {
        InjectedFault fault = InjectedFault::of(ServerFault::Drop).on("buildingctrl2.php", 4);
        fault.times = 4;
        return fault;
    }()));
    client().harvest(1, 1, 10);
    ASSERT_TRUE(runUntil([&] { return !notes.ids.empty(); }));
    EXPECT_EQ(notes.ids, std::vector<int>{fort::NotifyId::NetworkFailed});
    EXPECT_EQ(client().failureCount(), 4);

    // The head stays; a later request waits behind it.
    client().getGold(3);
    // If the queue still retried, or let the later request pass the head, the server would see
    // more than the four dropped transfers.
    idleFor(300ms);
    EXPECT_EQ(arrived(), 4u);
    EXPECT_EQ(client().requestCount(), 2u);

    state().onResume();
    ASSERT_TRUE(settle());
    const auto record = server.requests();
    // Four dropped transfers, the harvest that succeeds after the resume, and then the waiting
    // getGold() make six.
    ASSERT_EQ(record.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(record[static_cast<std::size_t>(i)].ctrl, 4);
        EXPECT_EQ(record[static_cast<std::size_t>(i)].param("msgnums"), "42");  // the same request each time
    }
    EXPECT_EQ(record[5].ctrl, 13);
    // The success clears the failure count, so a later failure starts again from zero. The player
    // was notified once for the whole stall.
    EXPECT_EQ(client().failureCount(), 0);
    EXPECT_EQ(notes.ids.size(), 1u);
}

TEST_F(QueueTest, AFailedKeepAliveIsDroppedAndTheNextRequestStarts) {
    NotifyLog notes;
    ASSERT_TRUE(server.injectFault(InjectedFault::errorStatus(500).on("keeplive.php")));
    client().keeplive();
    client().getGold(3);
    ASSERT_TRUE(settle());
    // The keep-alive shows up once, so unlike a harvest it is not sent again, and its failure does
    // not move the queue towards a stall.
    EXPECT_EQ(scripts(), (std::vector<std::string>{"keeplive.php", "buildingctrl2.php"}));
    EXPECT_EQ(client().failureCount(), 0);
    EXPECT_TRUE(notes.ids.empty());
}

TEST_F(QueueTest, ARequestQueuedWhilePausedWaitsForResume) {
    state().m_paused = true;
    client().harvest(1, 1, 10);
    idleFor(200ms);
    EXPECT_EQ(arrived(), 0u);
    // The request has not even been started, so this is waiting and not a transfer that failed
    // quietly.
    EXPECT_EQ(client().inFlight(), nullptr);
    state().m_paused = false;
    state().onResume();
    ASSERT_TRUE(settle());
    EXPECT_EQ(arrived(), 1u);
}

TEST_F(QueueTest, ARequestQueuedAfterThePauseGoesBehindTheWaitingOnes) {
    state().m_paused = true;
    client().harvest(1, 1, 10);
    state().m_paused = false;
    // There is no onResume() here: with the pause lifted, a new request is enough to get the queue
    // moving, and it still starts at the older head.
    client().getGold(3);
    ASSERT_TRUE(settle());
    const auto record = server.requests();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].ctrl, 4);
    EXPECT_EQ(record[1].ctrl, 13);
}

TEST_F(QueueTest, ResumeDuringATransferCancelsItAndDispatchesOneReply) {
    MessageLog messages;
    // The answer is held for 1500 ms so that the resume falls inside the transfer. The scripted
    // reply is set up for both arrivals, the cancelled one and the resend.
    ASSERT_TRUE(server.injectFault(InjectedFault::slow(1500).on("buildingctrl2.php", 4)));
    ASSERT_TRUE(server.scriptReply("buildingctrl2.php", 4, marker("harvested"), 2));
    client().harvest(1, 1, 10);
    // Waits without running frames, so the server has the request while the client has not yet
    // handled any answer.
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    state().onResume();
    ASSERT_TRUE(settle());
    idleFor(1800ms);  // past the slow answer of the first transfer
    EXPECT_EQ(arrived(), 2u);
    int harvested = 0;
    for (const std::string& cid : messages.cids()) {
        harvested += cid == "harvested" ? 1 : 0;
    }
    EXPECT_EQ(harvested, 1);
}

TEST_F(QueueTest, ABatchIsDispatchedWholeAndRepliesOnePerFrame) {
    MessageLog messages;
    ASSERT_TRUE(server.scriptBatch("warctrl2.php", 1, {marker("c0"), marker("c1"), marker("c2")}));
    ASSERT_TRUE(server.scriptReply("warctrl2.php", 3, marker("second")));
    client().findUser();
    client().attackUserEx(5);
    // Transfers only, no dispatch, until both replies are kept.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // frame() cannot be used here, because its onIdle() would dispatch the first reply before the
    // second one is kept.
    while (client().pendingReplyCount() < 2 && std::chrono::steady_clock::now() < deadline) {
        engine::HttpClient::instance().waitForCompleted(20ms);
        director().step(1.0f / 60);
    }
    ASSERT_EQ(client().pendingReplyCount(), 2u);
    // One onIdle() takes one reply, however many messages it holds: the batch gives c0 to c2 at
    // once, and "second" needs the next call.
    client().onIdle();
    EXPECT_EQ(messages.cids(), (std::vector<std::string>{"c0", "c1", "c2"}));
    client().onIdle();
    EXPECT_EQ(messages.cids(), (std::vector<std::string>{"c0", "c1", "c2", "second"}));
    // With no reply left the call delivers nothing, so the total stays at four.
    client().onIdle();
    EXPECT_EQ(messages.messages.size(), 4u);
}

TEST_F(QueueTest, MalformedRepliesAreRefusedAndTheNextOneIsHandled) {
    struct Case {
        ServerFault kind;
        const char* reason;
        std::vector<std::string> delivered;
    };
    const std::vector<Case> cases = {
        {ServerFault::BadLength, "not JSON", {"next"}},
        {ServerFault::BadStream, "does not inflate", {"next"}},
        {ServerFault::TruncatedStream, "ends early", {"next"}},
        {ServerFault::NotObject, "not one JSON object", {"next"}},
        {ServerFault::LyingBatch, "2 are missing", {"a", "b", "next"}},
    };
    // The fault hits only the first request's reply, and "next" belongs to the second. The batch
    // of "a" and "b" comes through only for the lying count, so the other refused replies are not
    // fetched again.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Each case starts with a reset server and its own logs, so nothing from the case before
        // can satisfy its checks.
        ASSERT_TRUE(server.reset());
        MessageLog messages;
        testing_support::LogCapture log;
        ASSERT_TRUE(server.scriptBatch("warctrl2.php", 1, {marker("a"), marker("b")}));
        ASSERT_TRUE(server.injectFault(InjectedFault::of(c.kind).on("warctrl2.php", 1)));
        ASSERT_TRUE(server.scriptReply("warctrl2.php", 3, marker("next")));
        client().findUser();
        client().attackUserEx(5);
        ASSERT_TRUE(settle());
        EXPECT_EQ(messages.cids(), c.delivered);
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
    }
}

// Nothing of a reply over the size limit can be used: it fails its transfer,
// so the request goes again, and after four the player sees the network box.
TEST_F(QueueTest, AReplyOverTheSizeLimitFailsItsTransfer) {
    // One huge reply means three arrivals: the failed search, its resend and the second request.
    // Four mean four arrivals, all of them the search, since the queue then stalls and the second
    // request never leaves.
    const struct {
        int hugeReplies;
        std::size_t arrivals;
        std::vector<int> notes;
    } cases[] = {
        {1, 3, {}},
        {4, 4, {fort::NotifyId::NetworkFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hugeReplies);
        ASSERT_TRUE(server.reset());
        MessageLog messages;
        NotifyLog notes;
        testing_support::LogCapture log;
        InjectedFault huge = InjectedFault::of(ServerFault::HugeLength).on("warctrl2.php", 1);
        huge.times = c.hugeReplies;
        ASSERT_TRUE(server.injectFault(huge));
        ASSERT_TRUE(server.scriptReply("warctrl2.php", 1, marker("found"), 4));
        ASSERT_TRUE(server.scriptReply("warctrl2.php", 3, marker("next")));
        client().findUser();
        client().attackUserEx(5);
        if (c.notes.empty()) {
            ASSERT_TRUE(settle());
            EXPECT_EQ(messages.cids(), (std::vector<std::string>{"found", "next"}));
        } else {
            // The queue cannot empty in this case, so settle() would only run into its limit; the
            // notification marks the stall instead.
            ASSERT_TRUE(runUntil([&] { return !notes.ids.empty(); }));
            idleFor(200ms);
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(client().requestCount(), 2u) << "the search stays at the head";
        }
        EXPECT_EQ(arrived(), c.arrivals);
        EXPECT_EQ(notes.ids, c.notes);
        EXPECT_TRUE(log.contains("over the limit; the transfer counts as failed")) << log.text();
        // The stalled case ends with two requests still queued, and they are dropped here so that
        // nothing carries over.
        client().resetRequests();
    }
}

// A login's answer carries the session of every request after it: those
// queued while it is out wait until it has been dispatched.
TEST_F(QueueTest, RequestsQueuedWhileALoginIsOutGoWithTheSessionItBrings) {
    // A pointer to the member function lets both ways of opening a session run through the same
    // checks; they differ only in the ctrl expected at the server.
    const struct {
        const char* name;
        void (fort::HttpClient::*open)();
        int ctrl;
    } cases[] = {
        {"login", &fort::HttpClient::login, 10},
        {"registration", &fort::HttpClient::reg, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        MessageLog messages;
        // With an old session in place, a request sent too early would travel with sid=77 and show
        // up in the comparison with the server's account below.
        giveCredentials(10001, 77, "h", 41);  // the session of the last login
        (client().*c.open)();
        client().requestRank();
        client().harvest(1, 1, 10);
        EXPECT_TRUE(client().sessionPending());
        // Transfers only: the login's answer is kept, not yet dispatched.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Leaves out onIdle() on purpose, to hold the moment when the answer has arrived but its
        // session has not been taken over.
        while (client().pendingReplyCount() < 1 && std::chrono::steady_clock::now() < deadline) {
            engine::HttpClient::instance().waitForCompleted(20ms);
            director().step(1.0f / 60);
        }
        ASSERT_EQ(client().pendingReplyCount(), 1u);
        EXPECT_EQ(client().inFlight(), nullptr) << "nothing goes before the answer is dispatched";
        EXPECT_EQ(arrived(), 1u);
        // The answer's arrival is not enough: the session counts as pending until the reply is
        // dispatched, which happens in settle().
        EXPECT_TRUE(client().sessionPending());

        ASSERT_TRUE(settle());
        EXPECT_FALSE(client().sessionPending());
        const Json::Value account = server.accounts()[0];
        const auto record = server.requests();
        ASSERT_EQ(record.size(), 4u);  // the opener, the two, and the achievements the login asks for
        EXPECT_EQ(record[0].ctrl, c.ctrl);
        // Starts at 1 because the opener itself went out before the new session existed.
        for (std::size_t i = 1; i < record.size(); ++i) {
            SCOPED_TRACE(record[i].script);
            EXPECT_EQ(record[i].param("sid"), std::to_string(account["sid"].asInt()));
            EXPECT_EQ(record[i].param("uid"), std::to_string(account["uid"].asInt()));
        }
        for (const std::string& cid : messages.cids()) {
            EXPECT_NE(cid, "exit");
        }
        EXPECT_EQ(state().m_myInfo.sessionid, account["sid"].asInt());
    }
}

TEST_F(QueueTest, ABatchWhoseCountLiesHugelyStillDeliversWhatItHolds) {
    MessageLog messages;
    testing_support::LogCapture log;
    InjectedFault lie = InjectedFault::of(ServerFault::LyingBatch).on("warctrl2.php", 1);
    // The count is far beyond what the reply holds, so delivery has to be bounded by the messages
    // present: 2000000000 declared less the 2 found leaves 1999999998 missing.
    lie.nums = 2000000000;
    ASSERT_TRUE(server.scriptBatch("warctrl2.php", 1, {marker("a"), marker("b")}));
    ASSERT_TRUE(server.injectFault(lie));
    client().findUser();
    ASSERT_TRUE(settle());
    EXPECT_EQ(messages.cids(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.contains("declares 2000000000 messages; 1999999998 are missing")) << log.text();
}

TEST_F(QueueTest, CredentialsTravelButNeverReachTheLog) {
    testing_support::LogCapture log;
    // A dropped transfer to this script brings the failure path, and what it logs, under the
    // checks below.
    ASSERT_TRUE(server.injectFault(InjectedFault::of(ServerFault::Drop).on("otherctrl2.php")));
    // A login road of its own: version, login, the record, a request with it.
    state().m_versionOk = false;
    state().m_loggedIn = false;
    state().m_myInfo = fort::UserInfo();
    platformUser = "secret-platform-user";
    client().login();
    // The session id has to be set as well, because the requests that follow are checked for the
    // credentials of this login.
    ASSERT_TRUE(runUntil([&] { return state().m_loggedIn && state().m_myInfo.sessionid != 0; }));
    client().updUserGameTime(9);
    client().upddateUserName("名字");
    ASSERT_TRUE(settle());

    const Json::Value account = server.accounts()[0];
    const std::string handle = account["handle"].asString();
    const std::string sid = std::to_string(account["sid"].asInt());
    const auto record = server.requests();
    ASSERT_GE(record.size(), 4u);
    // Shows that the credentials really were sent; without this, their absence from the log would
    // prove nothing.
    EXPECT_EQ(record.back().param("handle"), handle);
    EXPECT_EQ(record.back().param("sid"), sid);
    // The handle is searched for by value but the session by its parameter name, since a bare
    // number could turn up in a log line by chance.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(handle), std::string::npos) << line;
        EXPECT_EQ(line.find("sid="), std::string::npos) << line;
        EXPECT_EQ(line.find("vellumserv8"), std::string::npos) << line;
        EXPECT_EQ(line.find("secret-platform-user"), std::string::npos) << line;
        EXPECT_EQ(line.find("ctrl="), std::string::npos) << line;
    }
}

}  // namespace
