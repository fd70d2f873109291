// What runs while the player is away: the vellum program logs in again and
// again against the loopback game server, whose clock stands still between
// the runs and moves on by what the test says. A building job, a training
// queue, a research and a wounded hero go on where they were and end while
// the player is away.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;

class JobsAcrossLoginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(server.stopClock());
        ASSERT_TRUE(server.setStarterName("守城人") && server.finishTutorial());
    }

    // One run of the program for the player of that device: logs in, plays
    // the commands, and prints the state at its end.
    std::string play(const std::string& commands, const testing_support::TempDir& device) {
        folder.write("commands.txt", commands);
        const host_test::HostRun run =
            host_test::runHost({"--server", server.baseUrl(), "--home", device.path(), "--script",
                                folder.file("commands.txt"), "--strict", "--user-id", "player-away"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.output;
    }

    // New accounts start on this base: per building its id and tiles (1-based),
    // and for a store what it holds and can hold.
    bool startOn(const std::vector<std::vector<int>>& base) {
        Json::Value config(Json::objectValue);
        for (const std::vector<int>& building : base) {
            Json::Value entry(Json::arrayValue);
            for (const int value : building) {
                entry.append(value);
            }
            config["starter_base"].append(entry);
        }
        return server.control("POST", "config", config).has_value();
    }

    testing_support::LoopbackServer server;
    testing_support::TempDir folder;
};

// The grain field of the starter base upgraded to level 2 (900 s), then
// logged in again 600 s and 1600 s later.
TEST_F(JobsAcrossLoginsTest, ABuildingJobKeepsItsTimeAndEndsWhileThePlayerIsAway) {
    const testing_support::TempDir device;
    const std::string started = play("wait 3\nupgrade 49 43\nwait 5\nstate\n", device);
    EXPECT_TRUE(contains(started, "20302 at (49, 43)  job running  895 s left")) << "what is left now\n" << started;

    ASSERT_TRUE(server.advanceClock(600));
    const std::string later = play("state\n", device);
    EXPECT_TRUE(contains(later, "20302 at (49, 43)  job running  300 s left")) << later;
    EXPECT_TRUE(contains(later, "workers   1 busy of 1")) << later;

    ASSERT_TRUE(server.advanceClock(1000));
    for (const char* login : {"the first login after its end", "the next"}) {
        SCOPED_TRACE(login);
        const std::string done = play("state\n", device);
        EXPECT_TRUE(contains(done, "20302 at (49, 43)  working")) << done;
        EXPECT_TRUE(contains(done, "workers   0 busy of 1")) << done;
        // Its 30 experience paid once: level 2 needs 30.
        EXPECT_TRUE(contains(done, "level 2, experience 0,")) << done;
    }
}

TEST_F(JobsAcrossLoginsTest, TrainingResearchAndAHerosRecoveryGoOnWhileThePlayerIsAway) {
    struct Later {
        int seconds;           // the server's clock moved on by
        const char* expected;  // a line of the state at the next login
    };
    struct Case {
        const char* name;
        std::vector<std::vector<int>> base;
        int woundedHero;  // the starter card's hit points, 0 for full
        const char* commands;  // waiting at the end for the requests to go out
        std::vector<Later> logins;
    };
    const std::vector<std::vector<int>> barracksBase = {{20102, 44, 44}, {20201, 38, 44}, {20301, 50, 44},
                                                        {20401, 50, 50}, {20501, 44, 50}, {20601, 38, 50},
                                                        {30101, 50, 38}, {30201, 44, 38}};
    const std::vector<std::vector<int>> laboratoryBase = {{20103, 44, 44}, {20201, 38, 44},
                                                          {20401, 50, 50, 0, 6000, 0, 8000},
                                                          {20601, 38, 50}, {30101, 50, 38}, {30301, 44, 38}};
    const Case cases[] = {
        {"three soldiers of 20 s", barracksBase, 0, "wait 3\ntrain 43 37 101 3\nwait 1\n",
         {{45, "barracks 0: 10101 x1, head 15 s left\n  housing 0 (20): 10101 x2\n"},
          {100, "barracks 0: empty\n  housing 0 (20): 10101 x3\n"}}},
        {"a research of 6 h", laboratoryBase, 0, "wait 3.5\nresearch 101\nwait 1\n",
         {{600, "laboratory 10102, 21000 s left"}, {21000, "laboratory 10102, done"}}},
        // 550 of 1100 at level 1: a tenth of the whole back every 5 s.
        {"a hero at half its hit points", {}, 550, "state\n",
         {{10, "station 0  hit points 770\n"}, {20, "station 0  hit points 1100\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.reset());
        ASSERT_TRUE(server.stopClock());
        ASSERT_TRUE(server.setStarterName("守城人") && server.finishTutorial());
        if (!c.base.empty()) {
            ASSERT_TRUE(startOn(c.base));
        }
        if (c.woundedHero > 0) {
            Json::Value cards(Json::objectValue);
            cards["cards"][0]["cardid"] = 100021;
            cards["cards"][0]["curhp"] = c.woundedHero;
            ASSERT_TRUE(server.control("POST", "cards", cards));
        }
        const testing_support::TempDir device;
        play(c.commands, device);
        for (const Later& login : c.logins) {
            ASSERT_TRUE(server.advanceClock(login.seconds));
            const std::string state = play("state\n", device);
            EXPECT_TRUE(contains(state, login.expected)) << login.seconds << " s later\n" << state;
        }
    }
}

}  // namespace
