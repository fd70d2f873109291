// The shipped rewards script against the loopback server: a task, three
// achievement stars, the level they gain and an activity stage are claimed
// through their screens, the server hears each claim once, and a second
// login shows what was paid while nothing can be claimed again.
#include <gtest/gtest.h>
#include <json/value.h>

#include <fstream>
#include <sstream>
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


// The reward claims and reports the server received, in order.
std::vector<std::string> rewardRequests(const std::vector<testing_support::RecordedRequest>& requests) {
    std::vector<std::string> found;
    for (const testing_support::RecordedRequest& request : requests) {
        if (request.script == "vellum_taskctrl.php") {
            found.push_back("task " + request.param("taskid") + "/" + request.param("state"));
        } else if (request.script == "achievementctrl.php") {
            found.push_back("star " + request.param("achievement"));
        } else if (request.script == "vellum_activityctrl.php") {
            found.push_back("stage " + request.param("type0") + "-" + request.param("type1") + "-" +
                            request.param("index"));
        } else if (request.script == "vellum_awardctrl.php") {
            found.push_back("award " + request.param("ctrl"));
        }
    }
    return found;
}

std::string textOf(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RewardsScriptTest, ClaimsArePaidOnceAndStayClaimedAfterASecondLogin) {
    testing_support::LoopbackServer server;
    testing_support::TempDir home;
    ASSERT_TRUE(server.running());
    const std::string script = testing_support::sourceDir() + "/data/scripts/rewards.txt";
    Json::Value setUp(Json::objectValue);
    setUp["script"] = textOf(script);
    ASSERT_TRUE(server.control("POST", "setup", setUp));
    const std::vector<std::string> player = {"--server", server.baseUrl(), "--home", home.path(), "--user-id",
                                             "player-rewards"};

    std::vector<std::string> arguments = player;
    arguments.insert(arguments.end(), {"--script", script, "--strict"});
    const HostRun first = runHost(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(contains(first.output, "0 commands not done")) << first.output;
    EXPECT_EQ(rewardRequests(server.requests()),
              (std::vector<std::string>{"task 10001/2", "task 10002/1", "star goldstorage", "star townhall",
                                        "star barrack", "stage 0-1-2", "stage 1-1-1"}));
    // 500 gold and grain at the start; the task 500 gold; the stars 3 x 5
    // gems; level 2 1000 gold, 1000 grain and 5 gems; the stage 5000 gold
    // and grain and 10 gems.
    const std::string money = "money     gold 7000/11000, grain 6500/8000, gems 530";
    EXPECT_TRUE(contains(first.output, money)) << first.output;

    // A second login: every claim tried again finds nothing to claim.
    testing_support::TempDir scripts;
    const std::string again = scripts.path() + "/again.txt";
    scripts.write("again.txt", "wait 2\nclaimtask\nclaimachievement 0\nlevelup\nclaimactivity 1\nstate\n");
    ASSERT_TRUE(server.clearRequests());
    arguments = player;
    arguments.insert(arguments.end(), {"--script", again});
    const HostRun second = runHost(arguments);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_TRUE(contains(second.output, "4 commands not done")) << second.output;
    EXPECT_TRUE(contains(second.output, money)) << second.output;
    EXPECT_TRUE(contains(second.output, "level 2, experience 0")) << second.output;
    EXPECT_TRUE(contains(second.output, "task      10002 (2 of 23), in progress")) << second.output;
    EXPECT_TRUE(contains(second.output, "achievement 2 townhall: 3, 1 star\n")) << second.output;
    EXPECT_TRUE(contains(second.output, "line 1 1/7")) << second.output;
    EXPECT_TRUE(contains(second.output, "levels    rewards paid: 2\n")) << second.output;
    EXPECT_TRUE(rewardRequests(server.requests()).empty());
}

}  // namespace
