#pragma once

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextRenderer.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "lumen/image/ImgMgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

// A battle on the built data pack: fresh player state and client (requests
// held, the tutorial done), the battle's sheets and effects loaded at the
// design size, texts in the system's font, a manual clock; all undone at
// the end.
class PackedBattleTest : public testing_support::EngineTest {
protected:
    PackedBattleTest() : m_useClock(m_clock) {
        engine::FileUtils::instance().setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
        LMCrypt::getSingleton().initHead();
        pack::PackResourceProvider::install();
        engine::KeyValueStore::instance().reload();
        fort::PlayerScene::destroySingleton();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        fort::NetListenerMgr::getSingleton().clear();
        fort::NotifyListenerMgr::getSingleton().resetAll();
        state().m_paused = true;  // requests stay queued
        state().m_zyValue = fort::GuideMgr::kFinished;  // no tutorial in the battle
        engine::TextRenderer::instance().setRasterizer(nullptr);  // the system's CJK font
        lumen::MapFont2Mgr::destroySingleton();
        director().setWindowSize(engine::Size(960, 640));
        director().setDesignResolution(engine::Size(960, 640), engine::ResolutionPolicy::ShowAll);
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        images.load("imgmgr.csv");
        for (const char* sheet : {"scene", "building001", "scenemov001", "mainui"}) {
            images.addSpriteFrames(sheet);
        }
        lumen::AniObjMgr::getSingleton().load("aniobj.csv");
    }
    ~PackedBattleTest() override {
        lumen::AniObjMgr::getSingleton().cleanup();
        director().reset();
        drain();
        fort::PlayerScene::destroySingleton();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        engine::FileUtils::instance().setResourceProvider(nullptr);
        LMCrypt::getSingleton().clear();
        lumen::MapFont2Mgr::destroySingleton();
        engine::KeyValueStore::instance().reload();
    }

    fort::PlayerScene& scene() { return fort::PlayerScene::getSingleton(); }
    fort::LogicInfo& state() { return fort::LogicInfo::getSingleton(); }

    // The map scene made at home and put on a running scene, where the
    // units' frames play.
    void runMapScene() {
        state().m_gameMode = fort::LogicInfo::kModeHome;
        scene().init(960, 640);
        engine::RefPtr<engine::Scene> stage = engine::Scene::create();
        stage->addChild(scene().worldLayer());
        director().runWithScene(stage.get());
        director().step(0);
    }

    engine::ManualClock m_clock;

private:
    // Made before the constructor's body points the assets at the built
    // pack; the writable folder, where the pack's copy goes, stays this one's.
    testing_support::ScopedFileRoots m_roots;
    engine::ScopedClock m_useClock;
};
