// Requests journalled while offline survive the end of the process: a child
// run is killed mid-run, and the next start replays what it journalled.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "fort/net/JournalFiles.h"
#include "support/LoopbackServer.h"

// Starts a separate program that journals requests into this test's writable folder, kills it with
// SIGKILL, then plays the next start inside the test process. Child owns the process and the read
// end of its output pipe, and the test kills it only after the awaited line has been printed. The
// files are read before the new session starts, because the replay empties them. From there the
// client talks to the loopback server, and BootStandIn answers each "initok" with
// onLoginFinished().
extern char** environ;

namespace {

using fort::HttpClient;
using protocol_test::ClientTest;
using testing_support::LoopbackServer;

// The child, started with a pipe on its standard output.
class Child {
public:
    // On any failure m_pid stays or becomes -1, so started() must be checked before the child is
    // used.
    Child(const std::string& folder, const std::string& address) {
        int out[2];
        if (::pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the write end of the pipe. The read end is closed in
        // the child, so the parent alone holds it.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = VELLUM_JOURNAL_CHILD;
        std::vector<char*> args = {const_cast<char*>(path.c_str()), const_cast<char*>(folder.c_str()),
                                   const_cast<char*>(address.c_str()), nullptr};
        if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, args.data(), environ) != 0) {
            m_pid = -1;
        }
        // The parent has to close its own copy of the write end as well: while it stays open,
        // read() in waitForLine() cannot report end of file after the child exits.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    // Also covers a test that leaves early through a failed ASSERT. After an explicit kill() the
    // pid is already -1, so the second call does nothing.
    ~Child() {
        kill();
        if (m_out >= 0) {
            ::close(m_out);
        }
    }

    // Reads until the line arrives or the limit passes.
    bool waitForLine(const std::string& line, std::chrono::milliseconds limit) {
        // Output is collected across reads because one line may arrive in several pieces.
        std::string seen;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (seen.find(line + "\n") == std::string::npos) {
            // The time left is worked out again on each pass, so output that trickles in cannot
            // stretch the limit.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd wait{m_out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char buffer[256];
            const ssize_t got = ::read(m_out, buffer, sizeof buffer);
            // Zero means end of file: the child has ended without printing the line.
            if (got <= 0) {
                return false;
            }
            seen.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }

    // Ends it at once, as a crash or the system would; true when it died of the kill.
    bool kill() {
        // The guard matters: ::kill() with -1 would signal every process this user may signal, and
        // with 0 the whole process group.
        if (m_pid <= 0) {
            return false;
        }
        ::kill(m_pid, SIGKILL);
        // Waiting reaps the child and yields its status. A child that had already exited by itself
        // reports a normal exit, so the result is false.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    bool started() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
};

class BootStandIn : public fort::NetListener {
public:
    BootStandIn() { fort::NetListenerMgr::getSingleton().addListener(this); }
    ~BootStandIn() override { fort::NetListenerMgr::getSingleton().removeListener(this); }

    bool onProc(const Json::Value& message) override {
        if (message.get("cid", "").asString() == "initok") {
            answers.push_back(HttpClient::getSingleton().onLoginFinished());
        }
        return true;
    }

    std::vector<bool> answers;
};

class JournalKillTest : public ClientTest {
protected:
    LoopbackServer server;
};

TEST_F(JournalKillTest, AKilledRunsJournalIsReplayedAtTheNextStart) {
    ASSERT_TRUE(server.running()) << "the loopback server did not start";
    const std::string offline = "http://127.0.0.1:" + std::to_string(protocol_test::closedPort()) + "/vellumserv8/";
    {
        Child child(roots.writable().path(), offline);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.waitForLine("journalled", std::chrono::seconds(20)));
        ASSERT_TRUE(child.kill());
    }
    const std::vector<fort::JournalRecord> journal = fort::readJournalFiles().records;
    ASSERT_EQ(journal.size(), 3u);
    // Only the start is compared, since the value of curtime depends on when the child ran.
    EXPECT_EQ(journal[0].params.rfind("ctrl=1&bid=20301&x=11&y=13&msgnums=42&curtime=", 0), 0u);
    EXPECT_EQ(journal[1].params, "ctrl=4&x=4&y=5&restime=60&msgnums=43");
    EXPECT_EQ(journal[2].params, "ctrl=10&chattype=0&chat=%E5%AE%88%E4%BD%8F&msgnums=44");

    restart();
    ASSERT_EQ(state().m_localUID, 10001);  // the account the killed run stored
    // restart() points the new client at a closed port and clears the listeners, so the server
    // address and both listeners have to be set after it.
    ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
    BootStandIn boot;
    protocol_test::MessageLog messages;
    client().startSession();
    ASSERT_TRUE(runUntil([&] { return boot.answers.size() == 2 && client().requestCount() == 0; }));

    const auto record = server.requests();
    ASSERT_EQ(record.size(), 8u);
    // Finds the first "userinfo", because the replay goes out under the login that came before it;
    // the second login, at record[6], is too late to supply these values.
    const Json::Value& firstLogin = *[&]() -> const Json::Value* {
        for (const Json::Value& message : messages.messages) {
            if (message["cid"].asString() == "userinfo") {
                return &message;
            }
        }
        return &messages.messages.front();
    }();
    const char* const replayedScripts[] = {"buildingctrl3.php", "buildingctrl2.php", "clanctrl.php"};
    // The records start at index 3, behind the three requests of the start-up, and keep their
    // journal order.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& replayed = record[3 + i];
        EXPECT_EQ(replayed.script, replayedScripts[i]);
        EXPECT_EQ(replayed.raw, "uid=" + std::to_string(firstLogin["uid"].asInt()) + "&sid=" + std::to_string(firstLogin["sessionid"].asInt()) + "&handle=" +
                                    firstLogin["handle"].asString() + "&zlib=1&" + journal[i].params);
    }
    EXPECT_EQ(record[6].script, "vellum_userctrl5.php");
    EXPECT_EQ(boot.answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(fort::readJournalFiles().records.empty());
}

}  // namespace
