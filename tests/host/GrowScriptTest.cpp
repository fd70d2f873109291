// The shipped play script that grows the base by taps, run by the vellum
// program against the loopback game server.
#include <gtest/gtest.h>

#include <algorithm>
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

// The starter base with the town hall at level 2 (two gold mines allowed), a
// barracks and a camp; tiles 1-based, as the server keeps them.
Json::Value growingBase() {
    Json::Value config(Json::objectValue);
    config["starter_name"] = "刘备";
    const int base[][3] = {{20102, 44, 44}, {20201, 38, 44}, {20301, 50, 44}, {20401, 50, 50},
                           {20501, 44, 50}, {20601, 38, 50}, {30101, 50, 38}, {30201, 44, 38}};
    for (const auto& building : base) {
        Json::Value entry(Json::arrayValue);
        for (const int value : building) {
            entry.append(value);
        }
        config["starter_base"].append(entry);
    }
    return config;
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

}  // namespace
