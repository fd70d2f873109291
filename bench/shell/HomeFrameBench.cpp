// One frame of the home base with its HUD drawn at 960 x 640 by the software
// renderer: the target is under 8 ms, the 60-frame budget with room for the
// rest of the frame.
#include <benchmark/benchmark.h>
#include <json/value.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "shell/GameWorld.h"

namespace {

// The starter base as the server sends it at login, the record first and
// "initok" last.
void receiveStarterBase(fort::LogicInfo& state) {
    Json::Value me(Json::objectValue);
    me["cid"] = "userinfo";
    me["uid"] = 10001;
    me["sessionid"] = 1;
    me["curlevel"] = 1;
    me["gem"] = 500;
    me["uname"] = "%E5%88%98%E5%A4%87";  // "刘备", as it travels
    me["handle"] = "bench";
    state.onProc(me);
    const int base[][3] = {{20101, 44, 44}, {20201, 38, 44}, {20301, 50, 44},
                           {20401, 50, 50}, {20501, 44, 50}, {20601, 38, 50}};
    for (const auto& building : base) {
        Json::Value message(Json::objectValue);
        message["cid"] = "building";
        message["bid"] = building[0];
        message["x"] = building[1];
        message["y"] = building[2];
        message["state"] = 2;
        if (building[0] == 20101) {
            message["storegold"] = 500;
            message["storeoil"] = 500;
            message["maxstoregold"] = 1000;
            message["maxstoreoil"] = 1000;
        }
        state.onProc(message);
    }
    Json::Value done(Json::objectValue);
    done["cid"] = "initok";
    state.onProc(done);
}

void homeFrame(benchmark::State& bench) {
    engine::AutoreleasePool pool;
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
    files.setWritablePath(VELLUM_BENCH_WRITABLE_DIR);
    LMCrypt::getSingleton().initHead();
    pack::PackResourceProvider::install();
    engine::KeyValueStore::instance().reload();
    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.load("imgmgr.csv");
    lumen::ViewStringMgr::getSingleton().load("viewstring.csv");
    // What the boot scene loads before the main scene.
    for (const char* sheet : {"font", "building001", "scenemov001", "mainui", "barrack", "bperson"}) {
        images.addSpriteFrames(sheet);
    }
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setWindowSize(engine::Size(960, 640));
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    receiveStarterBase(state);
    GameWorld::show();
    // The scene in place, the HUD settled, the glyphs in the atlas.
    for (int i = 0; i < 120; ++i) {
        director.step(1.0f / 60);
    }
    if (!fort::PlayerScene::getSingleton().gameWorld || !fort::PlayerScene::getSingleton().gameWorld->mainUI) {
        bench.SkipWithError("the home base did not come up");
        return;
    }
    for (auto _ : bench) {
        director.step(1.0f / 60);
        std::optional<engine::Canvas> frame = engine::Renderer::renderRunningScene();
        benchmark::DoNotOptimize(frame);
    }
    director.reset();
    fort::PlayerScene::destroySingleton();
    fort::LogicInfo::destroySingleton();
    files.setResourceProvider(nullptr);
    LMCrypt::getSingleton().clear();
}
BENCHMARK(homeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
