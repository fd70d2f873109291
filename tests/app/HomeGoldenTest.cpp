// The home base as drawn: the HUD over the starter base, the context bar of a
// selected gold mine, and the message box for too little gold. From launch to
// the home base against the loopback server, on the built data pack.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/LaunchTest.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRenderer.h"
#include "fort/building/Building.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/PlainRand.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "screens/base/UpLevelUI.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"

namespace {

// Launched until the home base is up, drawn with the system's CJK font.
class HomeGolden : public app_test::LaunchTest {
protected:
    HomeGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
    }
    ~HomeGolden() override { lumen::MapFont2Mgr::destroySingleton(); }

    // Launch, login, the main scene, and a second and a half for the HUD to settle.
    bool reachHome() {
        if (!server.running() || !server.setStarterName("刘备")) {
            return false;
        }
        launch(server.baseUrl());
        // How many frames the login takes varies from run to run; the looks
        // drawn after it start from one point (villagers' walks, placements).
        if (!runUntil([this] { return state().m_loggedIn; })) {
            return false;
        }
        fort::PlainRand::shared().restart(1);
        if (!runUntil([this] { return world() && world()->mainUI; })) {
            return false;
        }
        wait(1.5f);
        return true;
    }
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            frame();
        }
    }

    GameWorld* world() const { return fort::PlayerScene::getSingleton().gameWorld.get(); }
    // Selected as a tap on the map selects it.
    void select(int id) {
        fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
        fort::Building* const building = scene.findBuilding(id);
        ASSERT_TRUE(building) << id;
        scene.selectBuilding(building);
    }
    ::testing::AssertionResult drawnAs(const std::string& golden) {
        const std::optional<engine::Canvas> shot = engine::Renderer::renderRunningScene();
        if (!shot) {
            return ::testing::AssertionFailure() << "nothing to draw";
        }
        return testing_support::matchesGolden(shot->pixels(), golden);
    }

    testing_support::LoopbackServer server;
};

TEST_F(HomeGolden, TheHudOverTheStarterBase) {
    ASSERT_TRUE(reachHome());
    EXPECT_TRUE(drawnAs("app/golden/home_hud.png"));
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
