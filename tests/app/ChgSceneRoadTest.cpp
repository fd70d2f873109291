// The splash on the real road against the loopback server: the player state
// hears each message first and switches the game mode, then the splash
// decides. From the home base into a raid and back home, and the ways into a
// battle pressed on the way home.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/LaunchTest.h"
#include "host/LoopbackArmy.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "screens/battle/ScoreUI.h"
#include "screens/clan/ViewRanking.h"
#include "shell/ChgScene.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"

namespace {

using fort::LogicInfo;

class SplashRoad : public app_test::HomeLaunch {
protected:
    bool reachHome() { return HomeLaunch::reachHome(0); }
    // Frames until the splash has gone (-1: it stays past the limit), and
    // until the player state was in the mode (-1: never).
    struct Change {
        int splashGone = -1;
        int modeReached = -1;
    };
    Change runTheChange(int mode, int limit = 60 * 20) {
        Change change;
        for (int frames = 0; frames < limit && change.splashGone < 0; ++frames) {
            if (change.modeReached < 0 && state().m_gameMode == mode) {
                change.modeReached = frames;
            }
            if (!world()->chgScene) {
                change.splashGone = frames;
            }
            frame();
        }
        return change;
    }
};

TEST_F(SplashRoad, ARaidShowsItTwoSecondsAndTheWayHomeUntilTheBaseIsBack) {
    ASSERT_TRUE(reachHome());
    ASSERT_EQ(state().findAttackUser(), 0) << "the search is paid";
    world()->showChgScene(ChgScene::kOutbound);
    ASSERT_TRUE(world()->chgScene);
    EXPECT_FALSE(world()->mainUI);

    const Change raid = runTheChange(LogicInfo::kModeRaid);
    ASSERT_GE(raid.modeReached, 0);
    EXPECT_LT(raid.modeReached, 120) << "the opponent's base came first";
    EXPECT_GE(raid.splashGone, 120) << "the splash showed its 2 s";
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeRaid);
    EXPECT_TRUE(fort::PlayerScene::getSingleton().mapTouchEnabled);

    state().goHome(false, false);
    world()->showChgScene(ChgScene::kHomebound);
    const Change home = runTheChange(LogicInfo::kModeHome);
    ASSERT_GE(home.splashGone, 0);
    EXPECT_LT(home.splashGone, 120) << "home needs no least time";
    EXPECT_LE(home.splashGone - home.modeReached, 1) << "it goes with the home base's last message";
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeHome);
    EXPECT_TRUE(world()->mainUI);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

// Between the way home and its login's answer every way into a battle, a
// visit or a replay is refused (the splash then closes on the own base), and
// no request goes with the session from before the login: the server would
// end it (box 131).
TEST_F(SplashRoad, WaysIntoABattlePressedOnTheWayHomeWaitForTheBaseAndItsSession) {
    ASSERT_TRUE(reachHome());
    world()->showChgScene(ChgScene::kOutbound);
    state().attackStage(1);
    ASSERT_GE(runTheChange(LogicInfo::kModeStage).splashGone, 0);
    state().onStopAttack(false);
    world()->hideFightUI();
    world()->showScoreUI();
    ASSERT_TRUE(world()->scoreUI);
    // A slow answer: the frames between the way home and its answer.
    ASSERT_TRUE(server.injectFault(testing_support::InjectedFault::slow(2000).on("vellum_userctrl5.php", 10)));
    ASSERT_TRUE(server.clearRequests());
    const int gold = state().m_myInfo.gold;
    world()->scoreUI->menuCloseCallback(nullptr);
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    ASSERT_TRUE(client.sessionPending());

    // What each battle-starting button does after opening the outbound splash.
    const auto outbound = [this](const std::function<void()>& go) {
        return [this, go] {
            world()->showChgScene(ChgScene::kOutbound);
            go();
        };
    };
    const std::vector<std::pair<std::string, std::function<void()>>> presses = {
        {"the attack menu's search", outbound([this] { state().findAttackUser(); })},
        {"the tutorial's search", outbound([this] { state().findAttackUserEx(1512); })},
        {"a defence log's revenge", outbound([this] { state().findAttackUserFC(40001, 1); })},
        {"a clan member's visit", outbound([this] { state().viewUserEx(40002); })},
        {"the campaign map's stage", outbound([this] { state().attackStage(2); })},
        {"a defence stage", outbound([this] { state().attackStage(1001); })},
        {"an attack log's replay", [this] {
             state().chg2Replay(1);
             world()->showChgScene(ChgScene::kOutbound);
         }},
        {"the ranking's visit", [this] {
             world()->showRankingUI();
             state().m_rankList = {{40001, "吕布", 30, 3200, 1, 1}};
             fort::NotifyListenerMgr::getSingleton().onNotify(fort::NotifyId::RankingArrived);
             ASSERT_TRUE(world()->viewRanking);
             ASSERT_FALSE(world()->viewRanking->lookUpButtons.empty());
             world()->viewRanking->lookUp(world()->viewRanking->lookUpButtons[0].get());
         }},
    };
    for (const auto& [button, press] : presses) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(client.sessionPending()) << "the login was answered before this press";
        press();
        frame();
    }

    const Change home = runTheChange(LogicInfo::kModeHome);
    ASSERT_GE(home.splashGone, 0);
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeHome);
    EXPECT_TRUE(world()->mainUI);
    EXPECT_EQ(state().m_myInfo.gold, gold) << "no search was paid";
    ASSERT_TRUE(runUntil([&] { return client.requestCount() == 0; }));
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    const std::string sid = std::to_string(server.accounts()[0]["sid"].asInt());
    bool afterLogin = false;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        SCOPED_TRACE(request.script + " " + std::to_string(request.ctrl));
        EXPECT_NE(request.script, "warctrl2.php");
        EXPECT_FALSE(request.script == "vellum_stagectrl.php" && request.ctrl == 1);
        EXPECT_FALSE(request.script == "otherctrl2.php" && request.ctrl == 3);
        if (afterLogin) {
            EXPECT_EQ(request.param("sid"), sid);
        }
        afterLogin = afterLogin || (request.script == "vellum_userctrl5.php" && request.ctrl == 10);
    }
    EXPECT_TRUE(afterLogin);
}

std::size_t uploadsIn(const std::vector<std::string>& requests) {
    std::size_t uploads = 0;
    for (const std::string& request : requests) {
        uploads += request == "vellum_otherctrl3.php 2" ? 1 : 0;
    }
    return uploads;
}

// A raid paused on its result: the pause reports it into the journal and
// sends nothing; the return is a full reload, which drops the queue without
// sending its head, and the reload's journal sends the battle, once.
TEST_F(SplashRoad, ARaidPausedOnItsResultIsSentOnceByTheReloadsJournal) {
    ASSERT_TRUE(server.control("POST", "army", host_test::housingArmy()));
    ASSERT_TRUE(reachHome());
    ASSERT_EQ(state().findAttackUser(), 0);
    world()->showChgScene(ChgScene::kOutbound);
    ASSERT_GE(runTheChange(LogicInfo::kModeRaid).splashGone, 0);
    state().setSoldier2Fight(10101);
    ASSERT_TRUE(fort::PlayerScene::getSingleton().dropAtTile(26, 40));
    wait(1);
    state().onStopAttack(false);
    world()->hideFightUI();
    world()->showScoreUI();
    fort::HttpClient& client = fort::HttpClient::getSingleton();
    const auto sent = [this] {
        std::vector<std::string> all;
        for (const auto& request : server.requests()) {
            all.push_back(request.script + " " + std::to_string(request.ctrl));
        }
        return all;
    };
    const auto queued = [&client] {
        std::vector<std::string> all;
        for (const auto& node : client.requests()) {
            all.push_back(node.path + " " + node.params.substr(5, node.params.find('&') - 5));
        }
        return all;
    };

    app.onEnterBackground();
    EXPECT_EQ(uploadsIn(queued()), 1u);
    EXPECT_EQ(client.inFlight(), nullptr);
    app.onEnterForeground();
    EXPECT_EQ(client.requestCount(), 0u) << "the reload dropped the queue";
    EXPECT_EQ(client.inFlight(), nullptr);
    ASSERT_TRUE(runUntil([&] { return state().m_loggedIn && world() && world()->mainUI; }));
    ASSERT_TRUE(runUntil([&] { return client.requestCount() == 0; }));
    EXPECT_EQ(uploadsIn(sent()), 1u) << ::testing::PrintToString(sent());
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

}  // namespace
