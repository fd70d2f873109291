// A whole raid simulated without drawing: a 50-building base, 100 attackers
// dropped in the first ten seconds, 180 seconds of battle in fixed steps.
// The target: at least 1000 times faster than real time on one core; the
// "x_realtime" counter is the seconds of battle simulated per second.
#include <benchmark/benchmark.h>
#include <json/value.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BaseOf50.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "fort/scene/BattleStateHash.h"
#include "fort/scene/PlayerScene.h"
#include "fort/scene/SceneBattle.h"
#include "fort/state/LogicInfo.h"
#include "lumen/image/ImgMgr.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"

namespace {

constexpr int kStepMs = fort::PlayerScene::kStepMs;
constexpr int kAttackers = 100;
constexpr int kDropMs = 10000;

using bench_world::message;

void receiveBase(fort::LogicInfo& state) {
    Json::Value other = message("otheruser");
    other["uid"] = 20001;
    other["cup"] = 300;
    state.onProc(other);
    for (const Json::Value& part : bench_world::otherBuildingsOf50()) {
        state.onProc(part);
    }
    state.onProc(message("otheruserok"));
}

// The drops: around three sides of the base, spread over the first ten seconds.
struct Drop {
    int step;
    int unitId;
    int x;
    int y;
};

std::vector<Drop> dropsOf100() {
    std::vector<Drop> drops;
    const int steps = kDropMs / kStepMs;
    for (int i = 0; i < kAttackers; ++i) {
        const int along = 8 + (i * 7) % 68;
        const int side = i % 3;
        const int x = side == 0 ? 8 : side == 1 ? along : 78;
        const int y = side == 1 ? 78 : along;
        drops.push_back({i * steps / kAttackers, i % 2 == 0 ? 10101 : 10201, x, y});
    }
    return drops;
}

class RaidWorld {
public:
    RaidWorld() {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
        files.setWritablePath(VELLUM_BENCH_WRITABLE_DIR);
        LMCrypt::getSingleton().initHead();
        pack::PackResourceProvider::install();
        engine::KeyValueStore::instance().reload();
        lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
        images.load("imgmgr.csv");
        for (const char* sheet : {"building001", "scenemov001", "bperson"}) {
            images.addSpriteFrames(sheet);
        }
        engine::Director::instance().reset();
        engine::Director::instance().setWindowSize(engine::Size(960, 640));
        fort::LogicInfo& state = fort::LogicInfo::getSingleton();
        state.m_paused = true;  // requests stay queued: no server here
        Json::Value me = message("userinfo");
        me["uid"] = 10001;
        me["sessionid"] = 1;
        me["curtime"] = 1700000000;
        state.onProc(me);
        state.onProc(message("initok"));
        state.m_myInfo.barrackLevel = 10;
        fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
        scene.init(960, 640);
        // On a running stage, as the game's main scene holds it: the units'
        // animations run only there. The director is never stepped again, so
        // nothing is drawn.
        m_stage = engine::Scene::create();
        engine::Director::instance().runWithScene(m_stage.get());
        engine::Director::instance().step(0);
        m_stage->addChild(scene.worldLayer());
    }
    ~RaidWorld() {
        engine::Director::instance().reset();
        fort::PlayerScene::destroySingleton();
        fort::LogicInfo::destroySingleton();
        engine::FileUtils::instance().setResourceProvider(nullptr);
        LMCrypt::getSingleton().clear();
    }

    // The base laid out and the army on the troop bar.
    void prepare() {
        fort::LogicInfo& state = fort::LogicInfo::getSingleton();
        state.m_goneHome = false;
        receiveBase(state);
        state.m_fightSoldiers = {{10101, kAttackers / 2}, {10201, kAttackers / 2}};
        state.m_fightUnitsLeft = kAttackers;
    }

    // The raid from its first drop to its end; the steps it took. `afterStep`
    // sees the scene after every step.
    int fight(const std::function<void()>& afterStep = nullptr) {
        fort::LogicInfo& state = fort::LogicInfo::getSingleton();
        fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
        const std::vector<Drop> drops = dropsOf100();
        std::size_t next = 0;
        int steps = 0;
        while (!state.m_fightStopped && steps < 2 * fort::SceneBattle::kFightMs / kStepMs) {
            for (; next < drops.size() && drops[next].step <= steps; ++next) {
                state.setSoldier2Fight(drops[next].unitId);
                scene.dropAtTile(drops[next].x, drops[next].y);
            }
            scene.onIdle(kStepMs);
            if (afterStep) {
                afterStep();
            }
            // What the step let go of goes now, as at the end of a frame.
            engine::AutoreleasePool::current().drain();
            ++steps;
        }
        return steps;
    }

    void finish() {
        fort::LogicInfo::getSingleton().goHome(true, false);
        fort::PlayerScene::getSingleton().clearScene();
    }

private:
    engine::RefPtr<engine::Scene> m_stage;
};

void raidOf180Seconds(benchmark::State& bench) {
    engine::AutoreleasePool pool;
    RaidWorld world;
    double simulatedSeconds = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        world.prepare();
        bench.ResumeTiming();
        const int steps = world.fight();
        simulatedSeconds += steps * kStepMs / 1000.0;
        benchmark::DoNotOptimize(steps);
        bench.PauseTiming();
        world.finish();
        bench.ResumeTiming();
    }
    bench.counters["x_realtime"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
    bench.counters["battle_s"] = simulatedSeconds / static_cast<double>(bench.iterations());
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    bench.counters["destroyed"] = state.m_fightScore.destroyed;
}
BENCHMARK(raidOf180Seconds)->Unit(benchmark::kMillisecond);

// The same raid once, with the battle's fingerprint folded after every step:
// a change meant to make the raid faster must leave both halves as they were.
void raidFingerprint(benchmark::State& bench) {
    engine::AutoreleasePool pool;
    RaidWorld world;
    std::uint64_t folded = 0;
    for (auto _ : bench) {
        world.prepare();
        folded = 0;
        world.fight([&folded] {
            folded = folded * 1099511628211ull ^ fort::battleStateHash(fort::PlayerScene::getSingleton());
        });
        world.finish();
    }
    bench.counters["hash_hi"] = static_cast<double>(folded >> 32);
    bench.counters["hash_lo"] = static_cast<double>(folded & 0xffffffffu);
}
BENCHMARK(raidFingerprint)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
