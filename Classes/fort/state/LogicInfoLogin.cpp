// The server messages of the login road: the own record, the server clock,
// the version verdict and the end of the own base.
#include <json/value.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ReplyMessages.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/UrlCodec.h"
#include "fort/util/Utils.h"

namespace fort {

namespace {

int nowSeconds() {
    return static_cast<int>(engine::wallTime().seconds);
}

}  // namespace

// Returns false for an id that is not handled here, so the caller can tell that the message was
// not consumed.
bool LogicInfo::onProcLogin(const std::string& cid, const Json::Value& message) {
    if (cid == "initok") {
        onInitOk();
    } else if (cid == "userinfo") {
        onUserInfo(message);
    } else if (cid == "time") {
        onServerTime(message);
    } else if (cid == "ver") {
        onVersion(message);
    } else {
        return false;
    }
    return true;
}

void LogicInfo::onUserInfo(const Json::Value& message) {
    const int now = nowSeconds();
    m_gameMode = kModeHome;
    UserInfo& me = m_myInfo;
    me.uid = getAsInt(message["uid"]);
    me.sessionid = getAsInt(message["sessionid"]);
    engine::logInfo("userinfo uid: %d", me.uid);
    me.curlevel = getAsInt(message["curlevel"]);
    me.exp = getAsInt(message["exp"]);
    me.cup = getAsInt(message["cup"]);
    // Amounts, capacities and workers start from zero and the building list is emptied, so nothing
    // from an earlier login is counted twice. The busy workers and capacities are counted from the
    // records by refurbishBaseInfo.
    me.gold = 0;
    me.oil = 0;
    me.gem = getAsInt(message["gem"]);
    m_msgNums = getAsInt(message["msgnums"]);
    m_zyValue = getAsInt(message["zyvalue"]);
    me.maxGold = 0;
    me.maxOil = 0;
    me.uname = UrlDecode(messageText(message["uname"]));
    me.handle = messageText(message["handle"]);
    me.busyWorkers = 0;
    me.workers = 0;
    me.barrackLevel = 0;
    me.prottime = getAsInt(message["prottime"]);
    // Seconds of protection left, never below 0: an end at 1000 seen at 400 leaves 600, and one
    // already past leaves 0.
    me.protLeft = me.prottime - now < 1 ? 0 : me.prottime - now;
    // The difference to add to the local clock to get server time: a server at 1050 and a local
    // clock at 1000 give 50.
    m_serverTimeOffset = getAsInt(message["curtime"]) - now;
    m_keepAliveTime = now;
    m_myBuildings.clear();
    m_homeLoaded = false;
}

void LogicInfo::onServerTime(const Json::Value& message) {
    const int now = nowSeconds();
    m_serverTimeOffset = getAsInt(message["curtime"]) - now;
    m_keepAliveTime = now;
}

void LogicInfo::onInitOk() {
    // While the journal is still waiting, this does not count as the first completed login.
    if (HttpClient::getSingleton().journalState() != HttpClient::kJournalWaiting) {
        m_firstLoginDone = true;
    }
    m_homeLoaded = true;
    storeAccount();
    engine::logInfo("uid: %d", m_myInfo.uid);
    // The stores are cut to capacities that must have been counted by now, as onUserInfo set them
    // to zero.
    if (m_myInfo.gold > m_myInfo.maxGold) {
        m_myInfo.gold = m_myInfo.maxGold;
    }
    if (m_myInfo.oil > m_myInfo.maxOil) {
        m_myInfo.oil = m_myInfo.maxOil;
    }
    m_loggedIn = true;
    HttpClient::getSingleton().requestAchievement();
}

void LogicInfo::onVersion(const Json::Value& message) {
    // A refused version ends the login here, because the login request is sent only from the
    // accepted path below.
    if (getAsInt(message["verok"]) == 0) {
        engine::logWarning("the server wants a newer client version");
        return;
    }
    m_versionOk = true;
    engine::logInfo("uid: %d", m_myInfo.uid);
    HttpClient::getSingleton().login();
}

}  // namespace fort
