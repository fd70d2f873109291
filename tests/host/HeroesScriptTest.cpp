// The shipped hero script against the loopback game server, set up by its
// own header lines: the card is drawn, levelled, promoted, fed, appointed and
// taken into a raid; the requests reach the server in that order and the
// server's bag ends as the client's.
#include <gtest/gtest.h>
#include <json/value.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;

std::string scriptText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeroesScriptTest, ACardIsDrawnLevelledPromotedFedAppointedAndGoesIntoARaid) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    const std::string script = testing_support::sourceDir() + "/data/scripts/heroes.txt";
    Json::Value setUp(Json::objectValue);
    setUp["script"] = scriptText(script);
    ASSERT_TRUE(server.control("POST", "setup", setUp));

    testing_support::TempDir home;
    testing_support::TempDir work;
    const host_test::HostRun run = host_test::runHost(
        {"--server", server.baseUrl(), "--home", home.path(), "--script", script, "--strict"}, "", work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 0 commands not done")) << run.output;
    EXPECT_TRUE(std::filesystem::exists(work.path() + "/heroes-window.png"));

    // The card requests in the order the screens sent them.
    std::vector<std::string> sent;
    std::map<int, int> count;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        if (request.script != "vellum_hero2ctrl2.php") {
            continue;
        }
        ++count[request.ctrl];
        if (sent.empty() || sent.back().rfind("ctrl=" + std::to_string(request.ctrl) + " ", 0) != 0) {
            sent.push_back("ctrl=" + std::to_string(request.ctrl) + " bag " + request.param("bagid") +
                           request.param("bagid0"));
        }
    }
    // Draw, level, promote, feed, appoint; after the raid its hit points.
    EXPECT_EQ(sent, (std::vector<std::string>{"ctrl=1 bag ", "ctrl=9 bag 2", "ctrl=10 bag 2", "ctrl=7 bag 2",
                                              "ctrl=2 bag 2", "ctrl=12 bag 2"}));
    EXPECT_EQ(count[9], 57) << "three presses a level for 19 levels";

    // The appointed hero stands at its tower, and the raid deploys it.
    EXPECT_TRUE(contains(run.output, "slots (bag ids) 1:2 2:- 3:- 4:- 5:- 6:- 7:-")) << run.output;
    EXPECT_TRUE(contains(run.output, "1 defenders (1 at home")) << run.output;
    EXPECT_TRUE(contains(run.output, "units 1 fighting")) << run.output;

    // The server's bag is the client's: the drawn card at level 20 of 35,
    // its skill fed, the starter card gone, standing in slot 1.
    const std::optional<Json::Value> accounts = server.control("GET", "accounts", Json::Value(Json::objectValue));
    ASSERT_TRUE(accounts);
    const Json::Value& bag = (*accounts)["accounts"][0]["cards"];
    ASSERT_EQ(bag.size(), 1u) << bag.toStyledString();
    EXPECT_EQ(bag[0]["bagid"].asInt(), 2);
    EXPECT_EQ(bag[0]["curlevel"].asInt(), 19);
    EXPECT_EQ(bag[0]["maxlevel"].asInt(), 35);
    EXPECT_EQ(bag[0]["skilllevel"].asInt(), 1);
    EXPECT_EQ(bag[0]["station"].asInt(), 1);
    EXPECT_TRUE(contains(run.output, "bag   2  card 100051 赵云  level 20/35  colour 1  exp 0  skill 1000501 level 2"))
        << run.output;
    EXPECT_EQ((*accounts)["accounts"][0]["hun"].asInt(), 2000 - 50 - 150);
}

}  // namespace
