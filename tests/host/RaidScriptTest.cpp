// The shipped raid script, played by taps, presses and releases alone against
// the loopback game server: the raid found from the attack menu, fought from
// the troop bar, its result, and its replay from the attack log ending where
// the raid ended.
#include <gtest/gtest.h>
#include <json/value.h>

#include <fstream>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "LoopbackArmy.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;

// The line of the state printout starting with `field` in the last block
// headed by `header`; "" when there is none.
std::string fieldAfter(const std::string& output, const std::string& header, const std::string& field) {
    const std::size_t block = output.rfind(header + "\n");
    if (block == std::string::npos) {
        return "";
    }
    const std::size_t at = output.find("          " + field, block);
    if (at == std::string::npos) {
        return "";
    }
    return output.substr(at, output.find('\n', at) - at);
}

// "destruction 100% (9 of 9), stars 3": the trophies are the raid's alone.
std::string withoutTrophies(const std::string& line) {
    return line.substr(0, line.find(", trophies"));
}

TEST(RaidScriptTest, TheRaidByTapsAndItsReplayEndAlike) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    Json::Value named(Json::objectValue);
    named["starter_name"] = "刘备";  // no name form in the way
    named["finished_tutorial"] = true;  // and no tutorial
    ASSERT_TRUE(server.control("POST", "config", named));
    ASSERT_TRUE(server.control("POST", "army", host_test::housingArmy()));

    testing_support::TempDir home;
    const std::string script = testing_support::sourceDir() + "/data/scripts/raid.txt";
    const host_test::HostRun run = host_test::runHost(
        {"--server", server.baseUrl(), "--home", home.path(), "--script", script, "--strict", "--user-id", "raider"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 0 commands not done")) << run.output;

    const std::string raid = "battle    raid against 守城将军 (uid 20001), over";
    const std::string replay = "battle    replay against 守城将军 (uid 20001), over";
    const std::string raidEnd = fieldAfter(run.output, raid, "destruction");
    ASSERT_NE(raidEnd, "") << run.output;
    EXPECT_TRUE(contains(raidEnd, ", stars ") && !contains(raidEnd, "destruction 0%")) << raidEnd;
    EXPECT_EQ(withoutTrophies(fieldAfter(run.output, replay, "destruction")), withoutTrophies(raidEnd))
        << run.output;
    const std::string raidLoot = fieldAfter(run.output, raid, "loot");
    EXPECT_NE(raidLoot, "          loot gold 0, grain 0") << "a raid on a full base takes something";
    EXPECT_EQ(fieldAfter(run.output, replay, "loot"), raidLoot) << run.output;
    EXPECT_TRUE(contains(run.output, "troop bar: 0 to deploy")) << "every unit went down by taps and the held finger";

    // The search, the result, the attack log and the replay of the raid's own log id.
    std::vector<std::string> battle;
    std::string uploaded;
    std::string replayed;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        const bool log = request.script == "vellum_otherctrl3.php";
        const bool war = request.script == "warctrl2.php" && request.ctrl == 1;
        const bool watch = request.script == "otherctrl2.php" && request.ctrl == 3;
        if (log || war || watch) {
            battle.push_back(request.script + " ctrl=" + std::to_string(request.ctrl));
        }
        if (log && request.ctrl == 2) {
            uploaded = request.param("star");
        }
        if (watch) {
            replayed = request.param("logid");
        }
    }
    EXPECT_EQ(battle, (std::vector<std::string>{"warctrl2.php ctrl=1", "vellum_otherctrl3.php ctrl=2",
                                                "vellum_otherctrl3.php ctrl=1", "otherctrl2.php ctrl=3"}));
    EXPECT_TRUE(contains(raidEnd, "stars " + uploaded)) << "uploaded stars " << uploaded << ", " << raidEnd;
    EXPECT_EQ(replayed, "1") << "the newest entry of the attack log: the raid";
    // Home again at the end, from the replay's end box: the closing printout has no battle.
    const std::size_t done = run.output.find("0 commands not done");
    ASSERT_NE(done, std::string::npos);
    EXPECT_FALSE(contains(run.output.substr(done), "battle    ")) << run.output.substr(done);
}

std::size_t uploadsTo(const testing_support::LoopbackServer& server) {
    std::size_t uploads = 0;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        uploads += request.script == "vellum_otherctrl3.php" && request.ctrl == 2 ? 1 : 0;
    }
    return uploads;
}

// A raid the player leaves on its result by ending the program (a play
// script's end here, the window's close alike): its battle goes into the
// journal, not out, and the next start sends it once before the game starts,
// so the server of the same world file has it in the attack log.
TEST(RaidScriptTest, ARaidLeftOnItsResultIsInTheAttackLogAtTheNextStart) {
    testing_support::TempDir files;
    const std::string world = files.path() + "/world.sqlite";
    const std::string script = files.path() + "/script.txt";
    const auto play = [&](const testing_support::LoopbackServer& server, const std::string& text) {
        std::ofstream(script) << text;
        return host_test::runHost({"--server", server.baseUrl(), "--home", files.path() + "/home", "--script", script,
                                   "--strict", "--user-id", "closer"});
    };
    {
        testing_support::LoopbackServer server(world);
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(server.setStarterName("守城人") && server.finishTutorial());
        ASSERT_TRUE(server.control("POST", "army", host_test::housingArmy()));
        const host_test::HostRun left =
            play(server, "raid\ndeploy 10101 26 40\ndeploy 10101 26 42\nwait 3\nsurrender\nsettle\nstate\n");
        ASSERT_EQ(left.exitCode, 0) << left.output;
        EXPECT_TRUE(contains(left.output.substr(left.output.rfind("dialogs   ")), "  ScoreUI\n")) << left.output;
        EXPECT_EQ(uploadsTo(server), 0u) << "journalled at the end, not sent";
    }
    testing_support::LoopbackServer server(world);
    ASSERT_TRUE(server.running());
    const host_test::HostRun next = play(server, "replay 1\nstate\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_TRUE(contains(next.output, "replaying the offline journal")) << next.output;
    EXPECT_TRUE(contains(next.output, "battle    replay against")) << next.output;
    EXPECT_EQ(uploadsTo(server), 1u);
}

}  // namespace
