#pragma once

// The game launched from its application object on the built data pack,
// against the loopback server (or nowhere), with a manual clock and fresh
// player state and client; the message boxes the core asks for are written
// down. Shared by the boot scene's tests and the home base's golden images
// (HomeLaunch).

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CAppPlatform.h"
#include "PlatformApplication.h"
#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextRenderer.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/PlainRand.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "shell/BootScene.h"
#include "shell/GameApp.h"
#include "shell/GameLayer.h"
#include "shell/GameWorld.h"
#include "support/EngineTest.h"
#include "support/GoldenImage.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace app_test {

class Platform : public PlatformApplication {
public:
    std::string getUserID() override { return "boot-player"; }
    void setPoint(int) override {}
    void close() override {}
    void updateMsg(const std::string&) override {}
};

// The game's start on the built data pack against the loopback server (or
// nowhere), with a manual clock and fresh player state and client.
class LaunchTest : public testing_support::EngineTest {
protected:
    explicit LaunchTest(bool withData = true) : m_useClock(m_clock) {
        engine::FileUtils& files = engine::FileUtils::instance();
        if (withData) {
            files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
            LMCrypt::getSingleton().initHead();
            pack::PackResourceProvider::install();
        }
        engine::KeyValueStore::instance().reload();
        fort::PlayerScene::destroySingleton();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        fort::NetListenerMgr::getSingleton().clear();
        fort::NotifyListenerMgr::getSingleton().resetAll();
        fort::LogicInfo::getSingleton();
        CAppPlatform::setApplication(&m_platform);
        m_previousBox = fort::setMessageBoxHandler([this](int type, const std::string& text, int) {
            boxes.push_back(std::to_string(type) + " " + text);
            fort::LogicInfo::getSingleton().m_msgBoxOpen = true;  // as the box does
        });
        director().setWindowSize(engine::Size(960, 640));
    }
    ~LaunchTest() override {
        director().reset();
        drain();
        fort::setMessageBoxHandler(m_previousBox);
        CAppPlatform::setApplication(nullptr);
        fort::PlayerScene::destroySingleton();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        engine::HttpClient::instance().cancelAll();
        engine::FileUtils::instance().setResourceProvider(nullptr);
        LMCrypt::getSingleton().clear();
        engine::KeyValueStore::instance().reload();
    }

    void launch(const std::string& server) {
        fort::HttpClient::getSingleton().setBaseAddress(server);
        app.onLaunch();
    }

    void frame() {
        engine::HttpClient::instance().waitForCompleted(std::chrono::milliseconds(20));
        m_clock.advanceMicros(1000000 / 60);
        director().step(1.0f / 60);
    }
    // Frames until the condition holds; false after the limit of game time.
    bool runUntil(const std::function<bool()>& done, int frames = 60 * 30) {
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            frame();
        }
        return done();
    }

    BootScene* bootScene() const {
        engine::Scene* const scene = engine::Director::instance().runningScene();
        return scene && !scene->children().empty() ? dynamic_cast<BootScene*>(scene->children().front()) : nullptr;
    }
    bool mainSceneRuns() const {
        engine::Scene* const scene = engine::Director::instance().runningScene();
        if (!scene) {
            return false;
        }
        for (engine::Node* const child : scene->children()) {
            if (dynamic_cast<GameLayer*>(child)) {
                return true;
            }
        }
        return false;
    }
    fort::LogicInfo& state() { return fort::LogicInfo::getSingleton(); }

    GameApp app;
    std::vector<std::string> boxes;
    testing_support::TempDir writable;

private:
    engine::ManualClock m_clock;
    engine::ScopedClock m_useClock;
    Platform m_platform;
    fort::MessageBoxHandler m_previousBox;
    testing_support::ScopedFileRoots m_roots;
};

// Text drawn with the system's CJK font into a fresh glyph atlas, as the
// golden images were.
class SystemFontScope {
public:
    SystemFontScope() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
    }
    ~SystemFontScope() { lumen::MapFont2Mgr::destroySingleton(); }
    SystemFontScope(const SystemFontScope&) = delete;
    SystemFontScope& operator=(const SystemFontScope&) = delete;
};

// Launched against the loopback server until the home base stands with its
// HUD, for pictures of it.
class HomeLaunch : public LaunchTest {
protected:
    // After the test's own set-up of the server: a named player past the
    // tutorial (who gets the HUD and nothing over it), the launch and login, then the HUD and `settle` seconds more.
    // How many frames the login takes varies from run to run; the looks
    // drawn after it (villagers' walks, placements) start from one point.
    bool reachHome(float settle) {
        if (!server.running() || !server.setStarterName("刘备") || !server.finishTutorial()) {
            return false;
        }
        launch(server.baseUrl());
        if (!runUntil([this] { return state().m_loggedIn; })) {
            return false;
        }
        fort::PlainRand::shared().restart(1);
        if (!runUntil([this] { return world() && world()->mainUI; })) {
            return false;
        }
        wait(settle);
        return true;
    }
    void wait(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            frame();
        }
    }
    GameWorld* world() const { return GameWorld::current(); }
    ::testing::AssertionResult drawnAs(const std::string& golden) const {
        const std::optional<engine::Canvas> shot = engine::Renderer::renderRunningScene();
        if (!shot) {
            return ::testing::AssertionFailure() << "nothing to draw";
        }
        return testing_support::matchesGolden(shot->pixels(), golden);
    }

    testing_support::LoopbackServer server;

private:
    SystemFontScope m_font;
};

inline std::string nowhere() {
    return "http://127.0.0.1:9/vellumserv8/";
}

}  // namespace app_test
