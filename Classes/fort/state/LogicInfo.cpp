/*
 * Builds and ends the process-wide player state, routes server messages to handlers, and supplies
 * the clocks and the attack-mode test. The constructor loads update packs, sets up tables and
 * managers, joins the message hub, then reads the stored account. After that, messages enter
 * through onProc, which hands this object to the handler found for the message's kind.
 */
#include "fort/state/LogicInfo.h"

#include <json/value.h>

#include <climits>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/card/CardMgr.h"
#include "fort/datapack/CSVMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ReplyMessages.h"
#include "fort/table/ExperienceLevels.h"
#include "fort/table/TownhallLevelInfo.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/UrlCodec.h"
#include "pack/LMCrypt_Android.h"

namespace fort {

namespace {

LogicInfo*& singletonSlot() {
    static LogicInfo* state = nullptr;
    return state;
}

struct ReleaseAtExit {
    ~ReleaseAtExit() { LogicInfo::destroySingleton(); }
};

}  // namespace

LogicInfo& LogicInfo::getSingleton() {
    if (!singletonSlot()) {
        // The slot is filled only once the constructor returns, so nothing the constructor runs
        // may call getSingleton: it would find the slot empty and build another state.
        singletonSlot() = new LogicInfo();
        // Created once even if the state is destroyed and rebuilt; at exit it releases whichever
        // state the slot then holds.
        static ReleaseAtExit releaseAtExit;
        (void)releaseAtExit;
    }
    return *singletonSlot();
}

void LogicInfo::destroySingleton() {
    // Emptying the slot first makes a repeated call harmless, such as the one at exit after a test
    // has already ended the state.
    LogicInfo* const state = std::exchange(singletonSlot(), nullptr);
    if (state) {
        state->release();
    }
}

LogicInfo::LogicInfo() {
    // Update packs received in earlier runs are in force before any table loads.
    LMCrypt_Android& packs = LMCrypt_Android::getSingleton();
    packs.loadFile("csv.mpg");
    packs.loadFile("json.mpg");
    TownhallLevelInfo::getSingleton();
    ExperienceLevels::getSingleton();
    TaskMgr::getSingleton();
    AchievementInfo::getSingleton();
    ActivityMgr::getSingleton().init();
    CardMgr::getSingleton().init();
    NetListenerMgr::getSingleton().addListener(this);

    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    m_localUID = store.getInteger("uid", 0);
    m_localName = UrlDecode(store.getString("uname"));
    m_loadingProgress = 0.0f;
}

LogicInfo::~LogicInfo() = default;

bool LogicInfo::onProc(const Json::Value& message) {
    if (!message.isObject()) {
        // A batch member the server left out arrives as null: a message without a kind.
        if (!message.isNull()) {
            engine::logWarning("server message refused: not a JSON object");
        }
        return true;
    }
    const std::string cid = messageText(message["cid"]);
    // A kind without a handler, or a message without a kind the table knows, is passed over
    // silently.
    if (const MsgHandler handler = MsgHandlerTable::standard().find(cid)) {
        handler(*this, message);
    }
    return true;
}

void LogicInfo::onResume() {
    m_resumeTime = nowSeconds();
    HttpClient& client = HttpClient::getSingleton();
    // The source is a callback, so versions are read when the client asks for them, not fixed now.
    // It is installed before the client resumes and may need it.
    client.setPackVersionsSource([] {
        const CSVMgr& versions = CSVMgr::getSingleton();
        return HttpClient::PackVersions{versions.csvVersion(), versions.jsonVersion()};
    });
    client.onResume();
}

int LogicInfo::nowSeconds() {
    const std::int64_t seconds = engine::wallTime().seconds;
    // Clamped to 0 through INT_MAX, so a clock past January 2038 stops at the maximum instead of
    // turning negative.
    return seconds > INT_MAX ? INT_MAX : seconds < 0 ? 0 : static_cast<int>(seconds);
}

int LogicInfo::serverTime() const {
    // Widened before adding, because a time near INT_MAX plus a positive offset would overflow
    // int. Local time 1000 with offset -30 gives 970.
    const std::int64_t time = static_cast<std::int64_t>(nowSeconds()) + m_serverTimeOffset;
    return time > INT_MAX ? INT_MAX : time < INT_MIN ? INT_MIN : static_cast<int>(time);
}

bool LogicInfo::isAttackMode() const {
    // A visit shows another base without a fight, so it does not count; a defence stage does,
    // although the own base is the one attacked.
    return m_gameMode == kModeRaid || m_gameMode == kModeReplay || m_gameMode == kModeStage ||
           m_gameMode == kModeDefenceStage;
}

}  // namespace fort
