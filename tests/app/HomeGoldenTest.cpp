// The home base as drawn: the HUD over the starter base, the context bar of a
// selected gold mine, and the message box for too little gold. From launch to
// the home base against the loopback server, on the built data pack.
#include <gtest/gtest.h>

#include "app/LaunchTest.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "screens/base/UpLevelUI.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "support/DeviceWindow.h"

namespace {

class HomeGolden : public app_test::HomeLaunch {
protected:
    bool reachHome() { return HomeLaunch::reachHome(1.5f); }
    // Selected as a tap on the map selects it.
    void select(int id) {
        fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
        fort::Building* const building = scene.findBuilding(id);
        ASSERT_TRUE(building) << id;
        scene.selectBuilding(building);
    }
};

TEST_F(HomeGolden, TheHudOverTheStarterBase) {
    ASSERT_TRUE(reachHome());
    EXPECT_TRUE(drawnAs("app/golden/home_hud.png"));
}

// The same frame drawn on the graphics card: within the filtering tolerance
// of the canvas's (see cardDrawsAsTheCanvas).
TEST_F(HomeGolden, TheCardDrawsTheHudOverTheStarterBaseAsTheCanvasDoes) {
    VELLUM_SKIP_WITHOUT_XVFB();
    ASSERT_TRUE(reachHome());
    EXPECT_TRUE(testing_support::cardDrawsAsTheCanvas("home", 0.01, 2.0));
}

TEST_F(HomeGolden, TheContextBarOfASelectedGoldMine) {
    ASSERT_TRUE(reachHome());
    select(20501);
    wait(1);
    ASSERT_EQ(world()->mainUI->shownButtons.size(), 2u);
    EXPECT_TRUE(drawnAs("app/golden/gold_mine_bar.png"));
}

TEST_F(HomeGolden, TheMessageBoxForTooLittleGold) {
    ASSERT_TRUE(reachHome());
    select(20101);  // the town hall's next level asks 1000 gold; the player has 500
    world()->mainUI->menuUpLevelCallback(nullptr);
    wait(1);
    ASSERT_TRUE(world()->upLevelUI);
    world()->upLevelUI->menuUpCallback(nullptr);  // the upgrade dialog's button
    wait(1);
    ASSERT_TRUE(world()->msgUI_break);
    EXPECT_EQ(fort::LogicInfo::getSingleton().m_msgBoxType, MsgUI_break::kNoGold);
    EXPECT_TRUE(drawnAs("app/golden/no_gold_box.png"));
}

}  // namespace
