// The home base as drawn: the HUD over the starter base, the context bar of a
// selected gold mine, and the message box for too little gold. From launch to
// the home base against the loopback server, on the built data pack.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "CAppPlatform.h"
#include "PlatformApplication.h"
#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRenderer.h"
#include "fort/building/Building.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/PlainRand.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "shell/GameApp.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "shell/MsgUI_break.h"
#include "support/EngineTest.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "ui/UIForm.h"

namespace {

class Platform : public PlatformApplication {
public:
    std::string getUserID() override { return "golden-player"; }
    void setPoint(int) override {}
    void close() override {}
    void updateMsg(const std::string&) override {}
};

// The game launched on the data pack against the loopback server, with a
// manual clock and the system's CJK font, run until the home base is up.
class HomeGolden : public testing_support::EngineTest {
protected:
    HomeGolden() : m_useClock(m_clock) {
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
        LMCrypt::getSingleton().initHead();
        pack::PackResourceProvider::install();
        engine::KeyValueStore::instance().reload();
        fort::PlayerScene::destroySingleton();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        fort::NetListenerMgr::getSingleton().clear();
        fort::NotifyListenerMgr::getSingleton().resetAll();
        UIForm::clearAllModalForm();
        fort::LogicInfo::getSingleton();
        CAppPlatform::setApplication(&m_platform);
        engine::TextRenderer::instance().setRasterizer(nullptr);  // the CJK system font
        lumen::MapFont2Mgr::destroySingleton();
        director().setWindowSize(engine::Size(960, 640));
    }
    ~HomeGolden() override {
        director().reset();
        drain();
        CAppPlatform::setApplication(nullptr);
        fort::PlayerScene::destroySingleton();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        engine::HttpClient::instance().cancelAll();
        engine::FileUtils::instance().setResourceProvider(nullptr);
        LMCrypt::getSingleton().clear();
        lumen::MapFont2Mgr::destroySingleton();
        engine::KeyValueStore::instance().reload();
    }

    // Launch, login, the main scene, and a second for the HUD to settle.
    bool reachHome() {
        if (!server.running() || !server.setStarterName("刘备")) {
            return false;
        }
        fort::HttpClient::getSingleton().setBaseAddress(server.baseUrl());
        app.onLaunch();
        // How many frames the login takes varies from run to run; the looks
        // drawn after it start from one point (villagers' walks, placements).
        if (!runUntil([] { return fort::LogicInfo::getSingleton().m_loggedIn; })) {
            return false;
        }
        fort::PlainRand::shared().restart(1);
        if (!runUntil([this] { return world() && world()->mainUI; })) {
            return false;
        }
        wait(1.5f);
        return true;
    }

    void frame() {
        engine::HttpClient::instance().waitForCompleted(std::chrono::milliseconds(20));
        m_clock.advanceMicros(1000000 / 60);
        director().step(1.0f / 60);
    }
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            frame();
        }
    }
    bool runUntil(const std::function<bool()>& done, int frames = 60 * 30) {
        for (int i = 0; i < frames && !done(); ++i) {
            frame();
        }
        return done();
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
    GameApp app;

private:
    engine::ManualClock m_clock;
    engine::ScopedClock m_useClock;
    Platform m_platform;
    testing_support::TempDir m_writable;
    testing_support::ScopedFileRoots m_roots;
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
    ASSERT_TRUE(world()->msgUI_break);
    EXPECT_EQ(fort::LogicInfo::getSingleton().m_msgType, MsgUI_break::kNoGold);
    EXPECT_TRUE(drawnAs("app/golden/no_gold_box.png"));
}

}  // namespace
