#pragma once

// The game launched from its application object on the built data pack,
// against the loopback server (or nowhere), with a manual clock and fresh
// player state and client; the message boxes the core asks for are written
// down. Shared by the boot scene's tests and the home base's golden images.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "CAppPlatform.h"
#include "PlatformApplication.h"
#include "engine/base/Clock.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "shell/BootScene.h"
#include "shell/GameApp.h"
#include "shell/GameLayer.h"
#include "support/EngineTest.h"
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

inline std::string nowhere() {
    return "http://127.0.0.1:9/vellumserv8/";
}

}  // namespace app_test
