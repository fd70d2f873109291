// The shipped play scripts that grow the base by taps (the shop, the
// barracks, the laboratory), run by the vellum program against the loopback
// game server, alone and beside the same game played by game commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;
using host_test::HostRun;
using host_test::runHost;

using Base = std::vector<std::vector<int>>;

// The server's configuration for new accounts starting with the base: per
// building its id and tiles (1-based, as the server keeps them), and for a
// store what it holds and can hold.
Json::Value starterBase(const Base& base) {
    Json::Value config(Json::objectValue);
    config["starter_name"] = "刘备";
    config["finished_tutorial"] = true;
    for (const std::vector<int>& building : base) {
        Json::Value entry(Json::arrayValue);
        for (const int value : building) {
            entry.append(value);
        }
        config["starter_base"].append(entry);
    }
    return config;
}

// The town hall at level 2 (two gold mines allowed), a barracks and a camp.
const Base kGrowingBase = {{20102, 44, 44}, {20201, 38, 44}, {20301, 50, 44}, {20401, 50, 50},
                           {20501, 44, 50}, {20601, 38, 50}, {30101, 50, 38}, {30201, 44, 38}};
// The town hall at level 3, a laboratory where the barracks stood above, and
// 6000 grain in a store of 8000.
const Base kResearchBase = {{20103, 44, 44}, {20201, 38, 44}, {20401, 50, 50, 0, 6000, 0, 8000},
                            {20601, 38, 50}, {30101, 50, 38}, {30301, 44, 38}};

Json::Value growingBase() {
    return starterBase(kGrowingBase);
}

TEST(GrowScriptTest, TheShopsGoldMineIsBoughtAndTheBarracksTrainsByTapsAlone) {
    testing_support::LoopbackServer server;
    testing_support::TempDir home;
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(server.control("POST", "config", growingBase()));
    const std::string script = testing_support::sourceDir() + "/data/scripts/grow.txt";
    const HostRun run = runHost({"--server", server.baseUrl(), "--home", home.path(), "--script", script, "--strict",
                                 "--user-id", "player-grow"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "0 commands not done")) << run.output;
    // 500 grain less 150 for the mine and 3 x 25 for the soldiers.
    EXPECT_TRUE(contains(run.output, "grain 275/2500")) << run.output;
    EXPECT_TRUE(contains(run.output, "workers   1 busy of 1")) << run.output;
    EXPECT_TRUE(contains(run.output, "20501 at (37, 39)  job running")) << run.output;

    // After the login: the purchase, then the queue and its money when the dialog closed.
    std::vector<testing_support::RecordedRequest> sent = server.requests();
    const auto built = std::find_if(sent.begin(), sent.end(), [](const testing_support::RecordedRequest& r) {
        return r.script == "buildingctrl3.php" && r.ctrl == 1;
    });
    ASSERT_NE(built, sent.end());
    EXPECT_EQ(built->param("bid"), "20501");
    EXPECT_EQ(built->param("x"), "38");
    EXPECT_EQ(built->param("y"), "40");
    std::vector<std::string> after;
    for (auto it = built + 1; it != sent.end(); ++it) {
        after.push_back(it->script + " " + std::to_string(it->ctrl));
    }
    EXPECT_EQ(after, (std::vector<std::string>{"buildingctrl2.php 10", "buildingctrl2.php 12"}))
        << ::testing::PrintToString(after);
    const testing_support::RecordedRequest& queue = *(built + 1);
    EXPECT_EQ(queue.param("barrackid"), "0");
    EXPECT_EQ(queue.param("nums"), "1");
    EXPECT_EQ(queue.param("pid0"), "10101");
    EXPECT_EQ(queue.param("num0"), "3");
    const testing_support::RecordedRequest& money = *(built + 2);
    EXPECT_EQ(money.param("m2"), "75");
    EXPECT_EQ(money.param("m0"), "0");
}

// What a script did: the requests the server received, without what differs
// from session to session, and the player's state printed at its end.
struct Outcome {
    std::vector<std::string> requests;
    std::string state;
};

std::string requestText(const testing_support::RecordedRequest& request) {
    static const std::set<std::string> kPerSession = {"uid", "sid", "handle", "upuid", "curtime"};
    std::string text = request.script + " " + std::to_string(request.ctrl);
    for (const auto& [key, value] : request.params) {
        if (!kPerSession.count(key)) {
            text += " " + key + "=" + value;
        }
    }
    return text;
}

Outcome play(const Base& base, const std::string& script) {
    testing_support::LoopbackServer server;
    testing_support::TempDir home;
    Outcome outcome;
    EXPECT_TRUE(server.running());
    EXPECT_TRUE(server.control("POST", "config", starterBase(base)));
    const HostRun run = runHost({"--server", server.baseUrl(), "--home", home.path(), "--script", script, "--strict",
                                 "--user-id", "player-same"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        outcome.requests.push_back(requestText(request));
    }
    // The printout at the end of the run, after the script's own.
    const std::size_t from = run.output.find("\nplayer    ", run.output.find(" commands not done"));
    const std::size_t to = run.output.find("\nvellum: ran ", from);
    EXPECT_NE(from, std::string::npos) << run.output;
    if (from != std::string::npos) {
        outcome.state = run.output.substr(from, to - from);
    }
    return outcome;
}

// The same game played by taps on the screens and by the script's game
// commands, each at the moment its taps act, ends in the same state after
// the same requests.
TEST(GrowScriptTest, TheScreensReachWhatTheGameCommandsReach) {
    struct Case {
        const char* name;
        const Base& base;
        const char* taps;
        const char* commands;
        const char* reached;  // a line of the state both end in
    };
    const Case cases[] = {
        {"a gold mine from the shop, soldiers from the barracks", kGrowingBase, "grow.txt",
         "wait 3\nbuild 20501 37 39\nwait 2\ntrain 43 37 101 3\nwait 1.2\nstate\n",
         "barracks 0: 10101 x3"},
        {"a research from the laboratory", kResearchBase, "research.txt", "wait 3.5\nresearch 101\nwait 1\nstate\n",
         "laboratory 10102, 21599 s left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir folder;
        folder.write("commands.txt", c.commands);
        const Outcome byTaps = play(c.base, testing_support::sourceDir() + "/data/scripts/" + c.taps);
        const Outcome byCommands = play(c.base, folder.file("commands.txt"));
        EXPECT_TRUE(contains(byTaps.state, c.reached)) << byTaps.state;
        EXPECT_EQ(byTaps.requests, byCommands.requests);
        EXPECT_EQ(byTaps.state, byCommands.state);
    }
}

}  // namespace
