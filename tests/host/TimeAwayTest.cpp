// What runs while the player is away: the vellum program logs in again and
// again against the loopback game server, whose clock stands still between
// the runs and moves on by what the test says. A building job, a training
// queue, a research and a wounded hero go on where they were and end while
// the player is away; the check-in's day moves with the calendar.
#include <gtest/gtest.h>
#include <json/value.h>

#include <ctime>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

using host_test::contains;

class TimeAwayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        ASSERT_TRUE(server.stopClock());
        ASSERT_TRUE(server.setStarterName("守城人") && server.finishTutorial());
    }

    // One run of the program for the player of that device: logs in, plays
    // the commands, and prints the state at its end.
    std::string play(const std::string& commands, const testing_support::TempDir& device, bool strict = true) {
        folder.write("commands.txt", commands);
        std::vector<std::string> arguments = {"--server", server.baseUrl(), "--home", device.path(), "--script",
                                              folder.file("commands.txt"), "--user-id", "player-away"};
        if (strict) {
            arguments.push_back("--strict");
        }
        const host_test::HostRun run = host_test::runHost(arguments);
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
TEST_F(TimeAwayTest, ABuildingJobKeepsItsTimeAndEndsWhileThePlayerIsAway) {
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

TEST_F(TimeAwayTest, TrainingResearchAndAHerosRecoveryGoOnWhileThePlayerIsAway) {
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

// A player past the tutorial but in the check-in's week: today's gift once a
// day, and the next day's after the calendar moved on.
TEST_F(TimeAwayTest, TheCheckInPaysOnceADayAndItsDayMovesWithTheCalendar) {
    Json::Value config(Json::objectValue);
    config["finished_tutorial"] = false;
    config["starter_step"] = 999;  // on the first-start base, the tutorial done
    ASSERT_TRUE(server.control("POST", "config", config));
    // From local noon on, a day later is always the next calendar day.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int sinceMidnight = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    ASSERT_TRUE(server.advanceClock(((12 * 3600 - sinceMidnight) % 86400 + 86400) % 86400));
    const testing_support::TempDir device;
    struct Login {
        int days;  // the calendar moved on by
        bool offered;
        const char* gems;  // 500 and the gifts of 3, 6, 9, ... gems claimed
        const char* checkIn;
    } const logins[] = {
        {0, true, "gems 503\n", "check-in  day 0, days taken: 0\n"},
        {0, false, "gems 503\n", "check-in  day 0, days taken: 0\n"},
        {1, true, "gems 509\n", "check-in  day 1, days taken: 0 1\n"},
        {2, true, "gems 521\n", "check-in  day 3, days taken: 0 1 3\n"},
    };
    for (const Login& login : logins) {
        ASSERT_TRUE(server.advanceClock(login.days * 86400));
        const std::string state = play("wait 3\ncheckin\nwait 1\n", device, false);
        EXPECT_EQ(contains(state, "checkin: the check-in is not open"), !login.offered) << state;
        EXPECT_TRUE(contains(state, login.gems)) << state;
        EXPECT_TRUE(contains(state, login.checkIn)) << state;
    }
}

}  // namespace
