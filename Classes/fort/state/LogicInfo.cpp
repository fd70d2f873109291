#include "fort/state/LogicInfo.h"

#include <utility>

#include "engine/base/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ReplyMessages.h"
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

int nowSeconds() {
    return static_cast<int>(engine::wallTime().seconds);
}

}  // namespace

LogicInfo& LogicInfo::getSingleton() {
    if (!singletonSlot()) {
        singletonSlot() = new LogicInfo();
        static ReleaseAtExit releaseAtExit;
        (void)releaseAtExit;
    }
    return *singletonSlot();
}

void LogicInfo::destroySingleton() {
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
    TaskMgr::getSingleton();
    CardMgr::getSingleton().init();
    NetListenerMgr::getSingleton().addListener(this);

    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    m_localUID = store.getInteger("uid", 0);
    m_localName = UrlDecode(store.getString("uname"));
    m_loadingProgress = 0.0f;
}

LogicInfo::~LogicInfo() = default;

bool LogicInfo::onProc(const Json::Value& message) {
    const std::string cid = messageText(message["cid"]);
    onProcLogin(cid, message);
    return true;
}

void LogicInfo::onResume() {
    m_resumeTime = nowSeconds();
    HttpClient::getSingleton().onResume();
}

int LogicInfo::serverTime() const {
    return nowSeconds() + m_serverTimeOffset;
}

bool LogicInfo::isAttackMode() const {
    return m_gameMode == kModeRaid || m_gameMode == kModeReplay || m_gameMode == kModeStage ||
           m_gameMode == kModeDefenceStage;
}

}  // namespace fort
