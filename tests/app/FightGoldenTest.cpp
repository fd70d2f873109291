// A fight in progress as drawn: a raid on a few defences on the built data
// pack, stepped in the map scene's fixed steps from a restarted plain random
// sequence, then drawn 55 frames in: a mortar shell high on its arc, the
// explosion of a bomb trap the first wave walked into with its damage rising
// in three falloff steps (-10, -5), and the attackers' hit-point bars.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextRenderer.h"
#include "fort/building/Building.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/util/PlainRand.h"
#include "lumen/anim/AniObjMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/world/WorldSceneNode.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "support/LogCapture.h"
#include "support/EngineTest.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"

namespace {

// Frames before the picture (FIGHT_FRAMES in the environment while choosing one).
int fightFrames() {
    const char* const chosen = std::getenv("FIGHT_FRAMES");
    return chosen ? std::atoi(chosen) : 55;
}

// The same for the raid in full swing (RAID_FRAMES).
int raidFrames() {
    const char* const chosen = std::getenv("RAID_FRAMES");
    return chosen ? std::atoi(chosen) : 240;
}

class FightGolden : public testing_support::EngineTest {
protected:
    FightGolden() : m_useClock(m_clock) {
        engine::FileUtils::instance().setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
        LMCrypt::getSingleton().initHead();
        pack::PackResourceProvider::install();
        engine::KeyValueStore::instance().reload();
        fort::PlayerScene::destroySingleton();
        fort::HttpClient::destroySingleton();
        fort::LogicInfo::destroySingleton();
        fort::NetListenerMgr::getSingleton().clear();
        fort::NotifyListenerMgr::getSingleton().resetAll();
        fort::LogicInfo::getSingleton().m_paused = true;  // requests stay queued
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
    ~FightGolden() override {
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

    // A working building of the opponent's base at a tile.
    fort::Building* defence(int id, int x, int y) {
        auto record = std::make_unique<fort::UserBuildingInfo>();
        record->bid = id;
        record->state = 2;
        record->x = x;
        record->y = y;
        fort::Building* made = scene().addBuilding(id, x, y);
        made->record = record.get();
        record->building = made;
        state().m_otherBuildings.push_back(std::move(record));
        return made;
    }
    // An attacker dropped as a deploy drops it.
    fort::Person* attacker(int id, int x, int y) { return scene().dropPerson2Attack(id, x, y); }
    // One frame of 16 ms: the map scene's tick, then the engine's frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_clock.advanceMillis(16);
            scene().onIdle(16);
            director().step(0.016f);
        }
    }
    ::testing::AssertionResult drawnAs(const std::string& golden) {
        const std::optional<engine::Canvas> shot = engine::Renderer::renderRunningScene();
        if (!shot) {
            return ::testing::AssertionFailure() << "nothing to draw";
        }
        return testing_support::matchesGolden(shot->pixels(), golden);
    }

private:
    // Made before the constructor's body points the assets at the built pack;
    // the writable folder stays this one's.
    testing_support::ScopedFileRoots m_roots;
    engine::ManualClock m_clock;
    engine::ScopedClock m_useClock;
};

TEST_F(FightGolden, AFightInProgress) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    scene().init(960, 640);
    engine::RefPtr<engine::Scene> stage = engine::Scene::create();
    stage->addChild(scene().worldLayer());
    director().runWithScene(stage.get());
    director().step(0);
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    fort::PlainRand::shared().restart(1);

    testing_support::LogCapture log;
    defence(10601, 44, 40);  // an air defence's arrows
    defence(10401, 40, 48);  // a mortar
    defence(10101, 48, 48);  // a cannon
    defence(50101, 37, 39);  // a bomb trap beside the drop
    for (int i = 0; i < 4; ++i) {
        attacker(10101, 34 + 2 * i, 36);
    }
    attacker(10601, 50, 36);
    scene().centerOfPoint(engine::Vec2(42, 42));
    state().beginFight();
    frames(fightFrames());
    EXPECT_TRUE(drawnAs("app/golden/fight.png"));
    // Every picture found its place: shadows in the ground batch, shots and blasts in the effect batch.
    EXPECT_FALSE(log.contains("check failed")) << log.text();
}

// A raid in full swing: a walled base of every defence kind under a wave of
// soldiers of five kinds, drawn 240 frames in: shots in the air, blasts,
// burning and fallen buildings, and the attackers' hit-point bars.
TEST_F(FightGolden, ARaidInFullSwing) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    scene().init(960, 640);
    engine::RefPtr<engine::Scene> stage = engine::Scene::create();
    stage->addChild(scene().worldLayer());
    director().runWithScene(stage.get());
    director().step(0);
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    fort::PlainRand::shared().restart(1);

    testing_support::LogCapture log;
    struct Placed {
        int id, x, y;
    };
    const Placed base[] = {
        {20105, 44, 44}, {20605, 38, 44}, {20405, 50, 44}, {30203, 44, 50},  // town hall, storages, barracks
        {10103, 40, 40}, {10103, 50, 40}, {10204, 44, 40}, {10403, 38, 50},  // cannons, archer tower, mortar
        {10801, 50, 50}, {10601, 56, 46}, {50101, 42, 36}, {50201, 48, 36},  // wizard tower, air defence, traps
    };
    for (const Placed& placed : base) {
        defence(placed.id, placed.x, placed.y);
    }
    for (int x = 36; x <= 56; x += 2) {
        defence(10303, x, 38);  // a wall line across the front
    }
    const Placed army[] = {
        {10101, 38, 34}, {10101, 40, 34}, {10101, 42, 34}, {10101, 44, 34}, {10101, 46, 34},
        {10201, 39, 32}, {10201, 43, 32}, {10201, 47, 32}, {10401, 50, 34}, {10401, 52, 34},
        {10501, 48, 35}, {10501, 36, 35}, {10601, 54, 33}, {10801, 45, 31},
    };
    for (const Placed& placed : army) {
        attacker(placed.id, placed.x, placed.y);
    }
    scene().centerOfPoint(engine::Vec2(46, 42));
    state().beginFight();
    frames(raidFrames());
    EXPECT_TRUE(drawnAs("app/golden/raid.png"));
    EXPECT_FALSE(log.contains("check failed")) << log.text();
}

}  // namespace
