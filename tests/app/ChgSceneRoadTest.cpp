// The splash on the real road against the loopback server: the player state
// hears each message first and switches the game mode, then the splash
// decides. From the home base into a raid and back home.
#include <gtest/gtest.h>

#include "app/LaunchTest.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "shell/ChgScene.h"
#include "shell/GameWorld.h"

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

}  // namespace
