// Runs the vellum program against the loopback game server, as scripts/play does.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "fort/net/JournalFiles.h"
#include "HostProcess.h"
#include "host/PlatformUserId.h"
#include "support/DeviceWindow.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"
#include "tools/xvfb/XvfbDisplay.h"

namespace {

using host_test::contains;
using host_test::HostRun;
using host_test::runHost;

// A loopback port with nothing listening on it.
int closedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(socket);
    return port;
}

class HostRunTest : public ::testing::Test {
protected:
    // Accounts start past the tutorial, on the developed starter base.
    void SetUp() override { ASSERT_TRUE(server.running() && server.finishTutorial()); }

    std::vector<std::string> args(std::vector<std::string> more = {}) const {
        std::vector<std::string> all = {"--server", server.baseUrl(), "--home", home.path()};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    testing_support::LoopbackServer server;
    testing_support::TempDir home;
};

TEST_F(HostRunTest, AFirstStartLogsInAndASecondStartUsesTheStoredAccount) {
    const HostRun first = runHost(args());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(contains(first.output, "first start, no stored account")) << first.output;
    EXPECT_TRUE(contains(first.output, "vellum: logged in")) << first.output;
    EXPECT_TRUE(contains(first.output, "player    uid_10001 (uid 10001)")) << first.output;
    EXPECT_TRUE(contains(first.output, "money     gold 500/2500, grain 500/2500, gems 500")) << first.output;
    EXPECT_TRUE(contains(first.output, "buildings 6")) << first.output;
    EXPECT_TRUE(contains(first.output, "20101 at (43, 43)  working")) << first.output;

    const std::string userId = home.read(host::kPlatformUserIdFileName);
    ASSERT_TRUE(host::isPlatformUserId(userId.substr(0, userId.size() - 1))) << userId;
    auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].script, "verctrl2.php");
    EXPECT_EQ(requests[0].param("csvver"), "0");
    EXPECT_EQ(requests[1].script, "vellum_userctrl5.php");
    EXPECT_EQ(requests[1].ctrl, 10);
    EXPECT_EQ(requests[1].param("upuid") + "\n", userId);
    EXPECT_EQ(home.read("main.dat"), std::string(8, '\0'));

    ASSERT_TRUE(server.clearRequests());
    const HostRun second = runHost(args());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(contains(second.output, "with the stored account")) << second.output;
    EXPECT_TRUE(contains(second.output, "(uid 10001)")) << second.output;
    requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1].param("upuid") + "\n", userId);
    EXPECT_EQ(server.accounts().size(), 1u);
}

TEST_F(HostRunTest, SecondsOfGameTimeRunAtSixtyFramesASecondWithAKeepAliveEvery300) {
    const HostRun run = runHost(args({"--seconds", "301", "--user-id", "player-seconds"}));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "ran 18060 frames, 301 s of game time")) << run.output;
    EXPECT_TRUE(contains(run.output, "vellum: logged in")) << run.output;
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[1].param("upuid"), "player-seconds");
    int keepAlives = 0;
    for (const auto& request : requests) {
        keepAlives += request.script == "keeplive.php" ? 1 : 0;
    }
    EXPECT_EQ(keepAlives, 1);
}

TEST_F(HostRunTest, AJournalLeftByAnEarlierRunIsSentBeforeTheGameStarts) {
    ASSERT_EQ(runHost(args()).exitCode, 0);  // the account is stored: the next start checks for a journal
    // What a run killed with a purchase still queued leaves behind.
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string previous = files.writablePath();
    files.setWritablePath(home.path());
    const bool written = fort::writeJournalFiles({{false, "buildingctrl2.php", "ctrl=13&gem=1&msgnums=5"}});
    files.setWritablePath(previous);
    ASSERT_TRUE(written);
    ASSERT_TRUE(server.clearRequests());

    const HostRun run = runHost(args());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "replaying the offline journal")) << run.output;
    EXPECT_TRUE(contains(run.output, "vellum: logged in")) << run.output;
    std::vector<std::string> sent;
    for (const auto& request : server.requests()) {
        sent.push_back(request.script + " " + std::to_string(request.ctrl));
    }
    // A login, the stored purchase, then the second login whose answer reflects it.
    const std::vector<std::string> road = {"verctrl2.php 3", "vellum_userctrl5.php 10", "buildingctrl2.php 13",
                                           "vellum_userctrl5.php 10"};
    const auto purchase = std::find(sent.begin(), sent.end(), road[2]);
    ASSERT_NE(purchase, sent.end()) << ::testing::PrintToString(sent);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 2),
              std::vector<std::string>(road.begin(), road.begin() + 2));
    EXPECT_NE(std::find(purchase, sent.end(), road[3]), sent.end()) << ::testing::PrintToString(sent);
    EXPECT_EQ(home.read(fort::kJournalCountFileName), std::string(4, '\0'));
    EXPECT_TRUE(contains(run.output, "replaying the offline journal: 1 request\n")) << run.output;

    // The journal is empty now: the next start has nothing to say of it.
    const HostRun again = runHost(args());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_FALSE(contains(again.output, "journal")) << again.output;
}

TEST_F(HostRunTest, AServerThatCannotBeReachedEndsTheRunWithAReason) {
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(closedPort()) + "/vellumserv8/";
    const HostRun run = runHost({"--server", nowhere, "--home", home.path()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "the game server at " + nowhere + " cannot be reached")) << run.output;
    // The address and nothing of the requests: no credentials.
    EXPECT_FALSE(contains(run.output, "handle=")) << run.output;
}

TEST_F(HostRunTest, BadCommandLinesAreUsageErrors) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--server", "ftp://127.0.0.1/vellumserv8/", "--home", home.path()},
          std::vector<std::string>{"--seconds", "soon"}, std::vector<std::string>{"--nonsense"}}) {
        const HostRun run = runHost(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
    }
    const HostRun help = runHost({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(contains(help.output, "--server URL")) << help.output;
}

// SDL's offscreen driver stands in for a display. The desktop libraries SDL
// loads keep a few allocations past their unloading, which the leak checker
// cannot name; leaks are checked by every headless run. The window is small
// so that it is drawn quickly under the sanitizers. The start is quiet: on a
// machine without a sound card the one line that says so, and nothing of the
// sound library's own.
TEST_F(HostRunTest, TheWindowFaceReachesTheHomeBaseUnderTheOffscreenDriver) {
    const HostRun run = runHost(args({"--window", "--size", "320x240", "--seconds", "4", "--user-id", "player-window"}),
                                "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "vellum: logged in")) << run.output;
    EXPECT_TRUE(contains(run.output, "ran 240 frames, 4 s of game time")) << run.output;
    EXPECT_TRUE(contains(run.output, "player    uid_")) << run.output;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const bool warned = contains(line, "[warning]") || contains(line, "[error]") || contains(line, "ALSA");
        EXPECT_TRUE(!warned || contains(line, "[warning] no sound device")) << line;
    }
}

// On a virtual X display with Mesa's OpenGL the window draws through the
// graphics card at the large size, and says so and how fast it went.
TEST_F(HostRunTest, TheWindowDrawsOnTheGraphicsCardUnderXvfbAndReportsItsFrameRate) {
    VELLUM_SKIP_WITHOUT_XVFB();
    const tools::XvfbDisplay display;
    ASSERT_TRUE(display.started()) << display.error();
    const HostRun run = runHost(
        args({"--window", "--size", "1920x1080", "--seconds", "3", "--verbose", "--user-id", "player-card"}),
        "DISPLAY=" + display.display() + " SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "window: drawing on the graphics card")) << run.output;
    EXPECT_TRUE(contains(run.output, "frames a second, on the graphics card")) << run.output;
    EXPECT_FALSE(contains(run.output, "drawing in software")) << run.output;
}

// Closing the window is the move to the background, then the end: the run
// ends well, and the play time the pause reports reaches the server, from
// this run or, journalled, from the next start's replay.
TEST_F(HostRunTest, ClosingTheWindowPausesTheGameAndEndsTheRunWell) {
    const std::vector<std::string> player = {"--user-id", "player-closing"};
    std::vector<std::string> window = args({"--window", "--size", "240x160"});
    window.insert(window.end(), player.begin(), player.end());
    const HostRun closed = host_test::runHostUntilThenTerminate(
        "vellum: logged in", window, "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(closed.exitCode, 0) << closed.output;
    EXPECT_TRUE(contains(closed.output, "vellum: logged in")) << closed.output;
    EXPECT_TRUE(contains(closed.output, "player    uid_")) << closed.output;

    std::vector<std::string> again = args();
    again.insert(again.end(), player.begin(), player.end());
    ASSERT_EQ(runHost(again).exitCode, 0);
    const std::vector<testing_support::RecordedRequest> sent = server.requests();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const testing_support::RecordedRequest& request) {
        return request.script == "otherctrl2.php" && request.ctrl == 17;
    })) << "the play time";
}

TEST_F(HostRunTest, AWindowThatCannotOpenIsAFailureWithItsReason) {
    const HostRun run = runHost(args({"--window", "--seconds", "1"}), "SDL_VIDEODRIVER=nonesuch");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "the window cannot be opened")) << run.output;
}

// Boxes only a player can answer, each of whose answers ends the game, end a
// headless run with their reason: the server ending the session, a notice
// queued during the boot.
TEST_F(HostRunTest, ALoginReplyThatOnlyAPlayerCanAnswerEndsAHeadlessRunWithItsReason) {
    const struct {
        const char* cid;
        const char* text;
        const char* reason;
    } cases[] = {
        {"exit", "", "account or network failure"},
        {"msg2", "服务器维护中", "the server stopped the start with a notice: 服务器维护中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cid);
        Json::Value reply;
        reply["cid"] = c.cid;
        if (*c.text) {
            reply["msg"] = c.text;
        }
        ASSERT_TRUE(server.scriptReply("vellum_userctrl5.php", 10, reply));
        const HostRun run = runHost(args({"--user-id", std::string("player-") + c.cid}));
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(contains(run.output, c.reason)) << run.output;
    }
}

// The shipped play script: a tap on the town hall, its context bar's upgrade,
// the box for too little gold, and the pay button buying the difference; in
// both faces, each a first start of its own. The window is small so that it
// is drawn quickly under the sanitizers; the script's points are design
// units, the same at any window size.
TEST_F(HostRunTest, TheTownHallScriptUpgradesWithGemsForTheMissingGold) {
    ASSERT_TRUE(server.setStarterName("刘备"));  // a named player gets the home HUD
    ASSERT_TRUE(server.finishTutorial());
    const std::string script = testing_support::sourceDir() + "/data/scripts/upgrade_town_hall.txt";
    const struct {
        const char* face;
        std::vector<std::string> options;
        const char* environment;
    } faces[] = {
        {"headless", {}, ""},
        {"window", {"--window", "--size", "240x160"}, "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0"},
    };
    for (const auto& f : faces) {
        SCOPED_TRACE(f.face);
        ASSERT_TRUE(server.clearRequests());
        std::vector<std::string> arguments = {"--server", server.baseUrl(), "--home", home.file(f.face), "--script",
                                              script, "--strict", "--user-id", std::string("player-") + f.face};
        arguments.insert(arguments.end(), f.options.begin(), f.options.end());
        const HostRun run = runHost(arguments, f.environment);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(contains(run.output, "0 commands not done")) << run.output;
        EXPECT_TRUE(contains(run.output, "gems 498")) << "two gems for 500 gold\n" << run.output;
        EXPECT_TRUE(contains(run.output, "20102 at (43, 43)  job running")) << run.output;
        // The gold bought with gems first, then the upgrade.
        std::vector<std::string> sent;
        for (const testing_support::RecordedRequest& request : server.requests()) {
            sent.push_back(request.script + " " + std::to_string(request.ctrl));
        }
        const auto bought = std::find(sent.begin(), sent.end(), "buildingctrl2.php 13");
        const auto upgraded = std::find(sent.begin(), sent.end(), "buildingctrl3.php 7");
        ASSERT_NE(bought, sent.end()) << ::testing::PrintToString(sent);
        ASSERT_NE(upgraded, sent.end()) << ::testing::PrintToString(sent);
        EXPECT_LT(bought, upgraded);
    }
}

}  // namespace
