// A play script run by the vellum program against the loopback game server:
// the gold mine script of data/scripts, the requests it makes and the base
// it leaves, drawn.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "HostProcess.h"
#include "engine/image/PngCodec.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;
using host_test::runHost;

class PlayScriptTest : public ::testing::Test {
protected:
    // As the shipped scripts' own lines set it up: a named player past the tutorial.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(server.setStarterName("守城人") && server.finishTutorial());
    }

    host_test::HostRun play(const std::string& script, std::vector<std::string> more = {}) {
        std::vector<std::string> all = {"--server", server.baseUrl(), "--home", home.path(), "--script", script};
        all.insert(all.end(), more.begin(), more.end());
        return runHost(all, "", work.path());
    }

    // The requests of the base's rules, in the order the server got them.
    std::vector<std::string> baseRequests() const {
        std::vector<std::string> seen;
        for (const testing_support::RecordedRequest& request : server.requests()) {
            const bool base = request.script == "buildingctrl2.php" || request.script == "buildingctrl3.php";
            if (base && request.ctrl != 17) {  // 17: the achievements asked for at login
                std::string line = request.script + " ctrl=" + std::to_string(request.ctrl);
                for (const char* key : {"bid", "x", "y", "bx", "by", "ex", "ey", "lasttime", "restime"}) {
                    if (!request.param(key).empty()) {
                        line += std::string(" ") + key + "=" + request.param(key);
                    }
                }
                seen.push_back(line);
            }
        }
        return seen;
    }

    testing_support::LoopbackServer server;
    testing_support::TempDir home;
    testing_support::TempDir work;  // where the shots go
};

TEST_F(PlayScriptTest, TheGoldMineScriptBuildsMovesUpgradesAndHarvests) {
    const std::string script = testing_support::sourceDir() + "/data/scripts/goldmine.txt";
    Json::Value setUp(Json::objectValue);
    setUp["script"] = host_test::fileText(script);
    ASSERT_TRUE(server.control("POST", "setup", setUp)) << "the script's header is refused";
    const host_test::HostRun run = play(script, {"--strict"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 0 commands not done")) << run.output;
    EXPECT_TRUE(contains(run.output, "20502 at (31, 25)  working")) << run.output;
    EXPECT_TRUE(contains(run.output, "money     gold 504/4000, grain 50/4000, gems 495")) << run.output;
    const std::vector<std::string> expected = {
        "buildingctrl3.php ctrl=1 bid=20501 x=32 y=32",
        "buildingctrl3.php ctrl=8 x=32 y=32 lasttime=60",
        "buildingctrl2.php ctrl=2 bx=32 by=32 ex=32 ey=26",
        "buildingctrl3.php ctrl=7 bid=20501 x=32 y=26",
        "buildingctrl3.php ctrl=8 x=32 y=26 lasttime=900",
        "buildingctrl2.php ctrl=4 x=32 y=26 restime=40",
    };
    EXPECT_EQ(baseRequests(), expected) << run.output;

    // The base with the new mine moved, as the player sees it.
    const std::string png = work.read("shots/goldmine-moved.png");
    const std::optional<engine::Image> shot = engine::decodePng(engine::Bytes(png.begin(), png.end()));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width(), 960);
    EXPECT_EQ(shot->height(), 640);
    EXPECT_TRUE(testing_support::matchesGolden(*shot, "host/golden/goldmine-moved.png"));
}

// The army script: a housing and a barracks finished for gems, two soldiers
// trained; the queue and the money are settled when the barracks screen
// closes, the housing is posted once the queue is done, and the soldiers
// stand at the housing.
TEST_F(PlayScriptTest, TheArmyScriptTrainsSoldiersWhoStandAtTheirHousing) {
    const std::string script = testing_support::sourceDir() + "/data/scripts/army.txt";
    const host_test::HostRun run = play(script, {"--strict"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 0 commands not done")) << run.output;
    EXPECT_TRUE(contains(run.output, "money     gold 500/2500, grain 0/2500, gems 498")) << run.output;
    EXPECT_TRUE(contains(run.output, "  barracks 0: empty\n  housing 0 (20): 10101 x2\n")) << run.output;
    EXPECT_TRUE(contains(run.output, "2 defenders (2 at home, 0 walking)")) << run.output;
    std::vector<std::string> army;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        if (request.script != "buildingctrl2.php" || request.ctrl < 10 || request.ctrl > 12) {
            continue;
        }
        std::string line = "ctrl=" + std::to_string(request.ctrl);
        for (const char* key : {"barrackid", "troophousingid", "nums", "pid0", "num0", "m0", "m1", "m2"}) {
            if (!request.param(key).empty()) {
                line += std::string(" ") + key + "=" + request.param(key);
            }
        }
        army.push_back(line);
    }
    const std::vector<std::string> expected = {
        "ctrl=10 barrackid=0 nums=1 pid0=10101 num0=2",  // the screen closes: the queue,
        "ctrl=12 m0=0 m1=0 m2=50",                       // then the money it took
        "ctrl=10 barrackid=0 nums=0",                    // the queue done
        "ctrl=11 troophousingid=0 nums=1 pid0=10101 num0=2",
    };
    EXPECT_EQ(army, expected) << run.output;

    const std::string png = work.read("shots/army-housed.png");
    const std::optional<engine::Image> shot = engine::decodePng(engine::Bytes(png.begin(), png.end()));
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(testing_support::matchesGolden(*shot, "host/golden/army-housed.png"));
}

// Fingers alone: the starter base's gold mine is tapped (its name shows),
// held and dragged over the town hall, drawn with its red tiles, let go
// there (it stays held) and dropped by a tap elsewhere: it goes back and
// nothing is sent.
TEST_F(PlayScriptTest, AMineHeldOverTheTownHallShowsRedTilesAndGoesBack) {
    work.write("held.txt",
               "wait 1\n"
               "tap 547 170\n"
               "press 547 170\n"
               "move 520 200\n"
               "move 500 240\n"
               "move 470 280\n"
               "wait 0.3\n"
               "shot held.png\n"
               "release 470 280\n"
               "wait 0.5\n"
               "state\n"
               "tap 150 550\n"
               "wait 0.5\n"
               "state\n");
    const host_test::HostRun run = play(work.file("held.txt"), {"--strict"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string held = "current   20501 at (41, 41), moving";
    const std::size_t first = run.output.find(held);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(held, first + 1), std::string::npos) << "the tap elsewhere puts it down" << run.output;
    EXPECT_TRUE(contains(run.output, "20501 at (43, 49)  working")) << run.output;
    EXPECT_TRUE(baseRequests().empty()) << run.output;

    const std::string png = work.read("held.png");
    const std::optional<engine::Image> shot = engine::decodePng(engine::Bytes(png.begin(), png.end()));
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(testing_support::matchesGolden(*shot, "host/golden/mine-held-over-townhall.png"));
}

// Cancelling gives half the price back: a new building's record goes, an
// upgrade under way returns to its level. Only an obstacle can be removed and
// only a running job cancelled; each refusal is one line.
TEST_F(PlayScriptTest, CancelAndRemoveAskTheServerAsTheCatalogueSays) {
    work.write("cancel.txt",
               "build 10101 31 31\n"
               "cancel 31 31\n"
               "upgrade 43 49\n"
               "cancel 43 49\n"
               "cancel 43 43\n"
               "remove 43 43\n"
               "wait 2\n"
               "state\n");
    const host_test::HostRun run = play(work.file("cancel.txt"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "cancel.txt:5: cancel: refused")) << run.output;
    EXPECT_TRUE(contains(run.output, "cancel.txt:6: remove: refused")) << run.output;
    EXPECT_TRUE(contains(run.output, "done, 2 commands not done")) << run.output;
    EXPECT_TRUE(contains(run.output, "20501 at (43, 49)  working")) << run.output;
    EXPECT_FALSE(contains(run.output, "at (31, 31)")) << run.output;
    const std::vector<std::string> expected = {
        "buildingctrl3.php ctrl=1 bid=10101 x=32 y=32",
        "buildingctrl3.php ctrl=9 bid=10101 x=32 y=32",
        "buildingctrl3.php ctrl=7 bid=20501 x=44 y=50",
        "buildingctrl3.php ctrl=16 bid=20502 x=44 y=50",
    };
    EXPECT_EQ(baseRequests(), expected) << run.output;
}

TEST_F(PlayScriptTest, StrictEndsTheRunAtACommandThatCannotBeDone) {
    const std::string script = work.file("bad.txt");
    work.write("bad.txt", "build 20501 0 0\nwait 1\n");
    const host_test::HostRun lenient = play(script);
    EXPECT_EQ(lenient.exitCode, 0) << lenient.output;
    EXPECT_TRUE(contains(lenient.output, "bad.txt:1: build: (0, 0) is outside the buildable area")) << lenient.output;
    const host_test::HostRun strict = play(script, {"--strict"});
    EXPECT_EQ(strict.exitCode, 1) << strict.output;
}

}  // namespace
