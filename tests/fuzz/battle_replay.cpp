// Plays arbitrary bytes as a replay's battle log in a map scene over the
// project's own tables: the base from its snapshots, then playback step by
// step. Nothing may crash; the replay must end within the longest battle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "fort/battle/ReplayCursor.h"
#include "fort/net/HttpClient.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"

namespace {

void setUpOnce() {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setAssetsRoot(VELLUM_DEFAULT_ASSETS_DIR);
    files.setWritablePath("/tmp/");
    LMCrypt::getSingleton().initHead();
    pack::PackResourceProvider::install();
    engine::Director::instance().setWindowSize(engine::Size(960, 640));
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    state.m_paused = true;  // requests stay queued: no server here
    fort::PlayerScene::getSingleton().init(960, 640);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = (setUpOnce(), true);
    (void)ready;
    // What the input's battle hands over to the frame's pool goes with it.
    engine::AutoreleasePool pool;
    fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    fort::PlayerScene& scene = fort::PlayerScene::getSingleton();
    state.m_fightLog.clear();
    if (!state.m_fightLog.set(data, size)) {
        return 0;
    }
    state.m_gameMode = fort::LogicInfo::kModeReplay;
    state.onBeginReplay();
    // One step more than the longest battle, and the ending step.
    constexpr int kMostSteps = fort::ReplayCursor::kLongestBattleMs / fort::PlayerScene::kStepMs + 2;
    int steps = 0;
    while (!state.m_fightStopped) {
        if (++steps > kMostSteps) {
            std::abort();  // the replay did not end
        }
        scene.onIdle(fort::PlayerScene::kStepMs);
    }
    state.stopReplay();
    // The logins going home queued stay unsent here; they are dropped.
    fort::HttpClient::getSingleton().resetRequests();
    return 0;
}
