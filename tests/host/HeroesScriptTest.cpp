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
    EXPECT_TRUE(std::filesystem::exists(work.path() + "/shots/heroes-window.png"));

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

// A draw the server cannot pay: the client believes in more soul and gems
// than the server holds (the login's end tells it so), the server refuses,
// and the dialog gives its buttons back with the server's money and a line
// saying why. Nothing is drawn or taken on either side.
TEST(HeroesScriptTest, ADrawTheServerCannotPayIsRefusedInTheDialogWithTheServersMoney) {
    const std::string setUp =
        "# server set-up: config {\"starter_name\": \"刘备\", \"finished_tutorial\": true, \"starter_gems\": 100}\n"
        "# server set-up: cards {\"hun\": 10}\n"
        "# server set-up: push {\"script\": \"vellum_userctrl5.php\", \"messages\": [{\"cid\": \"hero2baseinfo\", "
        "\"hun\": 100, \"totalexp\": 500}, {\"cid\": \"usergem\", \"gem\": 1000}]}\n"
        "wait 2\n";
    struct Case {
        const char* draw;
        const char* lines;
        const char* shown;
    };
    const Case cases[] = {
        {"for soul", "draw 0\nstate\n", "draw: the server refused the draw: 将魂不足，未能抽卡。 (soul 10, gems 100)"},
        {"for gems, by taps", "press ui_main_btn_lottery\nsettle\npress ui_card_back12\nwait 2\nstate\n",
         "  LotteryUI\n    ui_card_back11 at (220, 186)\n    ui_card_back12 at (480, 186)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        testing_support::LoopbackServer server;
        ASSERT_TRUE(server.running());
        Json::Value script(Json::objectValue);
        script["script"] = setUp + c.lines;
        ASSERT_TRUE(server.control("POST", "setup", script));
        testing_support::TempDir home;
        testing_support::TempDir work;
        work.write("refused.txt", script["script"].asString());
        const host_test::HostRun run = host_test::runHost(
            {"--server", server.baseUrl(), "--home", home.path(), "--script", work.path() + "/refused.txt"});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_TRUE(contains(run.output, c.shown)) << run.output;
        EXPECT_TRUE(contains(run.output, "gems 100\n")) << run.output;
        EXPECT_TRUE(contains(run.output, "heroes    pool 500, soul 10,")) << run.output;
        const std::optional<Json::Value> accounts = server.control("GET", "accounts", Json::Value(Json::objectValue));
        ASSERT_TRUE(accounts);
        const Json::Value& account = (*accounts)["accounts"][0];
        EXPECT_EQ(account["cards"].size(), 1u);
        EXPECT_EQ(account["hun"].asInt(), 10);
        EXPECT_EQ(account["gem"].asInt(), 100);
    }
}

}  // namespace
