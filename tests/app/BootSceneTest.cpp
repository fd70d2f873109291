// The boot scene: loading, the login road, the hand-over to the main scene,
// the notices, the foreground rule and the loading screen as drawn.
#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "CAppPlatform.h"
#include "PlatformApplication.h"
#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/text/TextRenderer.h"
#include "lumen/image/ImgMgr.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "shell/BootScene.h"
#include "shell/GameApp.h"
#include "shell/GameLayer.h"
#include "shell/GameMsgBox.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/LoadingUI.h"
#include "shell/MsgUI_break.h"
#include "app/LaunchTest.h"
#include "support/EngineTest.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "ui/UIThreeImage2.h"

namespace {

using app_test::nowhere;
using BootTest = app_test::LaunchTest;

class BootRoad : public BootTest {};

TEST_F(BootRoad, AFirstStartFillsTheBarLogsInAndSwitchesOneSecondAfterInitok) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    launch(server.baseUrl());
    director().step(0);  // the boot scene becomes the running one
    ASSERT_NE(bootScene(), nullptr);
    ASSERT_TRUE(runUntil([&] { return !lumen::ImgMgr::getSingleton().isLoading(); }, 120));
    EXPECT_FLOAT_EQ(state().m_loadingProgress, 0.7f);
    ASSERT_NE(bootScene()->loadingUI(), nullptr);
    EXPECT_FLOAT_EQ(bootScene()->loadingUI()->progressBar->progress, 0.7f);

    ASSERT_TRUE(runUntil([&] { return state().m_loggedIn; }));
    for (int i = 0; i < 50; ++i) {
        frame();
    }
    EXPECT_FALSE(mainSceneRuns()) << "the switch waits a second";
    EXPECT_TRUE(runUntil([&] { return mainSceneRuns(); }, 20));
    EXPECT_EQ(fort::HttpClient::getSingleton().bootScene(), nullptr) << "the client let the boot scene go";
    ASSERT_FALSE(server.requests().empty());
    EXPECT_EQ(server.requests().front().script, "verctrl2.php");
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

TEST_F(BootRoad, OfTwoQueuedNoticesOnlyTheNewestIsShown) {
    launch(nowhere());
    state().m_errorTexts = {{"older"}, {"newest"}};
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), "125 newest");
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "125 older"), 0) << "the box is open: the next waits";
}

TEST_F(BootRoad, TheForegroundRuleReloadsOnlyAfterALongAbsenceOrWithoutAGame) {
    const struct {
        const char* name;
        bool paused;
        int mode;
        int absence;  // seconds since the pause; -1: a pause that ended a raid
        bool reloads;
    } cases[] = {
        {"never paused", false, 1, 1000, false},
        {"59 s at home", true, 1, 59, false},
        {"60 s at home", true, 1, 60, true},
        {"a second while waiting for the server", true, 0, 1, true},
        {"a pause that ended a raid", true, 2, -1, true},
    };
    launch(nowhere());
    director().step(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director().step(0);  // any reload of the case before takes effect
        const engine::Scene* const before = director().runningScene();
        state().m_wasInBackground = c.paused;
        state().m_gameMode = c.mode;
        state().m_pauseTime = c.absence < 0 ? 0 : fort::LogicInfo::nowSeconds() - c.absence;
        BootScene::show();
        EXPECT_EQ(director().pendingScene() != nullptr, c.reloads);
        if (c.reloads) {
            EXPECT_EQ(state().m_pauseTime, 0);
            director().step(0);
            EXPECT_NE(director().runningScene(), before);
            EXPECT_NE(bootScene(), nullptr);
        }
    }
}

// A long absence from the home base: everything is built anew from the
// server, and the same base with its HUD comes back on a map scene of its own.
TEST_F(BootRoad, AfterALongAbsenceTheSameHomeBaseComesBackWithItsHud) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running() && server.setStarterName("刘备") && server.finishTutorial());
    launch(server.baseUrl());
    fort::PlayerScene& map = fort::PlayerScene::getSingleton();
    const auto homeWithHud = [&] { return mainSceneRuns() && map.gameWorld && map.gameWorld->mainUI; };
    ASSERT_TRUE(runUntil(homeWithHud));
    const std::size_t buildings = map.getBuildings().size();
    ASSERT_GT(buildings, 0u);
    const int gold = state().m_myInfo.gold;
    const engine::Scene* const before = director().runningScene();

    app.onEnterBackground();
    state().m_pauseTime = fort::LogicInfo::nowSeconds() - 600;
    app.onEnterForeground();
    frame();
    EXPECT_NE(director().runningScene(), before);
    EXPECT_NE(bootScene(), nullptr) << "the boot scene loads again";
    EXPECT_FALSE(state().m_loggedIn);

    ASSERT_TRUE(runUntil(homeWithHud));
    EXPECT_TRUE(state().m_loggedIn);
    EXPECT_EQ(map.getBuildings().size(), buildings);
    EXPECT_EQ(state().m_myInfo.gold, gold);
    EXPECT_TRUE(map.mapTouchEnabled);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

// A drawing context made anew: the glyph atlas is blank, the foreground
// notice follows its rebuild, and the boot scene's frames render its
// characters again.
TEST_F(BootRoad, ARestoredDrawingContextRendersTheGlyphsAgain) {
    launch(nowhere());
    director().step(0);
    lumen::MapFont2Mgr& atlas = lumen::MapFont2Mgr::getSingleton();
    ASSERT_FALSE(atlas.cells().empty());
    ASSERT_TRUE(atlas.isValid());
    engine::NotificationCenter& notices = engine::NotificationCenter::instance();
    std::vector<bool> atlasRebuiltAtNotice;
    notices.addObserver(this, "event_come_to_foreground",
                        [&] { atlasRebuiltAtNotice.push_back(!atlas.isValid()); });
    engine::Renderer::restoreContext();
    notices.removeAllObservers(this);
    EXPECT_EQ(atlasRebuiltAtNotice, std::vector<bool>{true}) << "one notice, after the atlas was rebuilt";
    EXPECT_FALSE(atlas.isValid());
    EXPECT_TRUE(runUntil([&] { return atlas.isValid(); }, 60));
}

// Type 131 before the main scene exists: the box stands on the boot scene,
// and its OK quits as the quit confirmation does.
TEST_F(BootRoad, AnAccountTheServerEndsDuringTheBootGetsItsBoxOnTheRunningScene) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    Json::Value exit(Json::objectValue);
    exit["cid"] = "exit";
    ASSERT_TRUE(server.scriptReply("vellum_userctrl5.php", 10, exit));
    launch(server.baseUrl());
    ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes.front().substr(0, 4), "131 ");
    ASSERT_EQ(fort::PlayerScene::getSingleton().gameWorld.get(), nullptr) << "no dialog host yet";

    engine::Scene* const scene = director().runningScene();
    ASSERT_NE(scene, nullptr);
    MsgUI_break* box = nullptr;
    for (engine::Node* const child : scene->children()) {
        box = box ? box : dynamic_cast<MsgUI_break*>(child);
    }
    ASSERT_NE(box, nullptr) << "the box stands on the boot scene's scene";
    EXPECT_EQ(box->zOrder(), 20);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kAccountFailure);
    EXPECT_TRUE(state().m_msgBoxOpen);
    box->menuOKCallback(nullptr);
    EXPECT_TRUE(director().hasEnded());
    EXPECT_FALSE(state().m_loggedIn);
}

// A login answer over the size limit cannot be used: each fails its
// transfer, and after four the player sees the network box instead of the
// loading screen for ever.
TEST_F(BootRoad, LoginAnswersOverTheSizeLimitEndInTheNetworkBox) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    testing_support::InjectedFault huge =
        testing_support::InjectedFault::of(testing_support::ServerFault::HugeLength).on("vellum_userctrl5.php", 10);
    huge.times = 4;
    ASSERT_TRUE(server.injectFault(huge));
    launch(server.baseUrl());
    ASSERT_TRUE(runUntil([&] { return !boxes.empty(); }));
    EXPECT_EQ(boxes.front().substr(0, 4), "116 ") << boxes.front();
    EXPECT_FALSE(state().m_loggedIn);
    std::size_t logins = 0;
    for (const auto& request : server.requests()) {
        logins += request.script == "vellum_userctrl5.php" ? 1 : 0;
    }
    EXPECT_EQ(logins, 4u);
}

// The answer of box 110: the background rule, then the foreground rule at
// once; only a game that was not running a raid stays.
TEST_F(BootRoad, TheRestartBoxPausesAndAppliesTheForegroundRuleAtOnce) {
    const struct {
        const char* name;
        int mode;
        bool reloads;
    } cases[] = {
        {"at home", fort::LogicInfo::kModeHome, false},
        {"in a replay", fort::LogicInfo::kModeReplay, false},
        {"in a raid", fort::LogicInfo::kModeRaid, true},
        {"waiting for the server", fort::LogicInfo::kModeWaiting, true},
    };
    launch(nowhere());
    director().step(0);
    GameMsgBox game;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director().step(0);
        state().m_gameMode = c.mode;
        game.restartBoot();
        EXPECT_TRUE(state().m_wasInBackground);
        EXPECT_EQ(director().pendingScene() != nullptr, c.reloads);
    }
}

// Without any data (no pack, no tables, no splash picture) the boot still
// goes on to the server.
class BootWithoutData : public BootTest {
protected:
    BootWithoutData() : BootTest(false) {}
};

TEST_F(BootWithoutData, AMissingSplashPictureDoesNotStopTheBoot) {
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    launch(server.baseUrl());
    director().step(0);
    ASSERT_NE(bootScene(), nullptr);
    EXPECT_NE(bootScene()->loadingUI(), nullptr);
    EXPECT_TRUE(runUntil([&] { return state().m_loggedIn; }));
    EXPECT_TRUE(runUntil([&] { return mainSceneRuns(); }, 120));
}

class LoadingScreen : public BootTest {};

TEST_F(LoadingScreen, TheSplashTheLogoAndTheBarAtSevenTenthsAsDrawn) {
    const app_test::SystemFontScope font;
    // The version check stays under way while the picture is taken, so no
    // box of a failed request covers the screen.
    testing_support::LoopbackServer server;
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(server.injectFault(testing_support::InjectedFault::slow(15000).on("verctrl2.php")));
    launch(server.baseUrl());
    director().step(0);
    ASSERT_TRUE(runUntil([&] { return !lumen::ImgMgr::getSingleton().isLoading(); }, 120));
    for (int i = 0; i < 70; ++i) {  // the glyph atlas renders its characters
        frame();
    }
    const std::optional<engine::Canvas> shot = engine::Renderer::renderRunningScene();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(testing_support::matchesGolden(shot->pixels(), "app/golden/loading_screen.png"));
}

}  // namespace
