// The home base as drawn: the HUD over the starter base, the context bar of a
// selected gold mine, the message box for too little gold, and a grown base
// at two zooms. From launch to the home base against the loopback server, on
// the built data pack.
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

// A grown base: most kinds of building at a middle level, a wall line, a
// decoration and obstacles, as the server starts new accounts.
Json::Value grownBase() {
    const int base[][3] = {
        {20107, 44, 44}, {30503, 38, 44}, {20607, 50, 44}, {20407, 44, 38}, {30305, 38, 38},
        {30205, 50, 38}, {30105, 44, 50}, {20507, 50, 50}, {20307, 38, 50}, {30603, 56, 44},
        {10105, 32, 44}, {10205, 55, 38}, {10403, 56, 50}, {10603, 32, 40}, {10803, 32, 48},
        {10903, 43, 55}, {30703, 47, 55}, {20201, 39, 55}, {61001, 28, 44}, {60901, 28, 48},
        {60801, 28, 40}, {90001, 61, 40}, {90301, 62, 47}, {90101, 62, 53}, {90201, 26, 55},
    };
    Json::Value starter(Json::arrayValue);
    for (const auto& building : base) {
        Json::Value entry(Json::arrayValue);
        for (int field : building) {
            entry.append(field);
        }
        starter.append(entry);
    }
    for (int x = 32; x <= 58; x += 2) {
        Json::Value wall(Json::arrayValue);
        wall.append(10305);
        wall.append(x);
        wall.append(32);
        starter.append(wall);
    }
    Json::Value config(Json::objectValue);
    config["starter_base"] = starter;
    return config;
}

// The map's art without the HUD over it: at the zoom the base opens at, and
// at zoom 1 about the town hall.
TEST_F(HomeGolden, AGrownBaseAtItsOpeningZoomAndAtZoomOne) {
    ASSERT_TRUE(server.control("POST", "config", grownBase()));
    ASSERT_TRUE(reachHome());
    world()->mainUI->setVisible(false);
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    ASSERT_FLOAT_EQ(scene.getScale(), 0.6f);
    scene.centerOfTownhall();
    wait(0.5f);
    EXPECT_TRUE(drawnAs("app/golden/home_zoom_0.6.png"));
    scene.setScale(1.0f, engine::Vec2(480, 320));
    scene.centerOfTownhall();
    wait(0.5f);
    EXPECT_TRUE(drawnAs("app/golden/home_zoom_1.png"));
}

}  // namespace
