// Registration, login and version; the player record; beginner tasks; and
// the helpers every request builder shares.
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/network/HttpRequest.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ParamText.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/UrlCodec.h"

namespace fort {

namespace {

// Builds the parameter strings for accounts, player records and task progress, and hands each to
// one of a few send helpers that fix the flags for doHttpRequest or doHttpRequestPost.
// Registration and login go through sendSessionOpener instead, which marks its node as opening a
// session. Both wait on m_versionOk in LogicInfo: while it is false, reg and login send the
// version check and drop the call, so they must be called again later. Builders that test the
// journal gate do so before asking for a message number, so a refused call takes none.
constexpr const char* kUserScript = "vellum_userctrl5.php";
constexpr const char* kVersionScript = "verctrl2.php";
constexpr const char* kOtherScript = "otherctrl2.php";
constexpr const char* kChannelName = "pavix";
// The platform's answer when it has no user.
constexpr const char* kNoPlatformUser = "-1";

}  // namespace

// ----- shared by the builders ----------------------------------------------

void HttpClient::sendJournalled(const std::string& path, const std::string& params) {
    // The fourth argument is what separates this from sendQuery; the numbered state changes in
    // these builders mostly pass through here.
    doHttpRequest(path, params, false, true, true);
}

void HttpClient::sendJournalledPost(const std::string& path, const std::string& params) {
    doHttpRequestPost(path, params, false, true, true);
}

void HttpClient::sendQuery(const std::string& path, const std::string& params) {
    doHttpRequest(path, params, false, false, true);
}

void HttpClient::sendQueryPost(const std::string& path, const std::string& params) {
    doHttpRequestPost(path, params, false, false, true);
}

// Differs from sendQuery only in the last flag, which is false here; checkVer uses it.
void HttpClient::sendOpen(const std::string& path, const std::string& params) {
    doHttpRequest(path, params, false, false, false);
}

// Builds the node by hand because the doHttpRequest calls have no argument for opensSession. The
// mark must be set before enqueue, since the node is moved away there.
void HttpClient::sendSessionOpener(const std::string& path, const std::string& params) {
    _RequestNode node = makeNode(path, params, false, false, false, false);
    node.opensSession = true;
    enqueue(std::move(node));
}

// Call it once per request and put the result in msgnums; builders with a gate call it only after
// the gate has let them through.
int HttpClient::nextMsgNum() {
    return LogicInfo::getSingleton().nextMsgNum();
}

int HttpClient::curTime() const {
    return LogicInfo::getSingleton().serverTime();
}

// The result ends in an ampersand so that a builder's own parameters can follow directly. With uid
// 7, sid 42 and handle ann it gives "uid=7&sid=42&handle=ann&zlib=1&"; without credentials it is
// just "zlib=1&".
std::string HttpClient::commonPrefix(bool credentials) const {
    if (!credentials) {
        return "zlib=1&";
    }
    const UserInfo& me = LogicInfo::getSingleton().m_myInfo;
    return formatParams("uid=%d&sid=%d&handle=%s&zlib=1&", me.uid, me.sessionid, UrlEncode(me.handle).c_str());
}

// ----- registration, login and version -------------------------------------

void HttpClient::reg() {
    if (!LogicInfo::getSingleton().m_versionOk) {
        checkVer3();
        return;
    }
    sendSessionOpener(kUserScript, "ctrl=2");
}

// The user id decides the outcome: "-1" ends the program, an empty id (also the result when no
// m_platformUserId callback is set) is logged and refused, and anything else is sent with upid 1.
void HttpClient::login() {
    const LogicInfo& state = LogicInfo::getSingleton();
    if (!state.m_versionOk) {
        checkVer3();
        return;
    }
    const std::string userId = m_platformUserId ? m_platformUserId() : std::string();
    if (userId == kNoPlatformUser) {
        engine::logWarning("login: the platform has no user; the program ends");
        engine::Director::instance().end();
        return;
    }
    if (userId.empty()) {
        engine::logWarning("login refused: the platform gave no user id");
        return;
    }
    loginWithUserPlatform(1, userId);
    engine::logInfo("login sent; stored account %d", state.m_localUID);
}

// Returns silently while the version is unconfirmed and, unlike login, does not start the check
// itself. An empty upuname is left out altogether: upid 1 and upuid 77 give
// "ctrl=10&upid=1&upuid=77".
void HttpClient::loginWithUserPlatform(int upid, const std::string& upuid, const std::string& upuname) {
    if (!LogicInfo::getSingleton().m_versionOk) {
        return;
    }
    if (upuname.empty()) {
        sendSessionOpener(kUserScript, formatParams("ctrl=10&upid=%d&upuid=%s", upid, UrlEncode(upuid).c_str()));
    } else {
        sendSessionOpener(kUserScript, formatParams("ctrl=10&upid=%d&upuid=%s&upuname=%s", upid,
                                                    UrlEncode(upuid).c_str(), UrlEncode(upuname).c_str()));
    }
}

// Without an m_packVersions callback, a default-constructed PackVersions supplies the csv and json
// numbers, so the request still goes out.
void HttpClient::checkVer3() {
    const PackVersions versions = m_packVersions ? m_packVersions() : PackVersions();
    sendQuery(kVersionScript, formatParams("ctrl=3&clientname=%s&ver=%d&csvver=%d&jsonver=%d", kChannelName,
                                           kClientVersion, versions.csv, versions.json));
}

void HttpClient::checkVer() {
    sendOpen(kVersionScript, formatParams("ctrl=1&platform=android&ver=%d", kClientVersion));
}

void HttpClient::loginWithDeviceID() {}

// ----- player record and miscellany ----------------------------------------

void HttpClient::payProtectTime(int day) {
    sendJournalled(kOtherScript, formatParams("ctrl=7&day=%d", day));
}

void HttpClient::updUserGameTime(int time) {
    sendJournalled(kOtherScript, formatParams("ctrl=17&time=%d&msgnums=%d", time, nextMsgNum()));
}

void HttpClient::updUserInfo() {
    sendJournalled(kOtherScript, formatParams("ctrl=9&devicever=%s&clientver=%s&deviceinfo=%s&softver=%d&msgnums=%d",
                                              "", "", UrlEncode("unknow").c_str(), kClientVersion, nextMsgNum()));
}

void HttpClient::requestGradeGem() {
    sendJournalled(kOtherScript, formatParams("ctrl=10&msgnums=%d", nextMsgNum()));
}

// The defence log is emptied before the request is sent, so anything reading it finds no entries
// until it is filled again.
void HttpClient::requestBattleLog() {
    LogicInfo::getSingleton().m_defenceLogs.clear();
    sendQueryPost(kOtherScript, "ctrl=2");
}

void HttpClient::requestBattleLogDetail(int logid) {
    sendQueryPost(kOtherScript, formatParams("ctrl=3&logid=%d", logid));
}

// The name is player text, so it is encoded; a raw ampersand in it would otherwise start a new
// parameter.
void HttpClient::upddateUserName(const std::string& uname) {
    if (journalGateClosed()) {
        return;
    }
    sendJournalled(kOtherScript, formatParams("ctrl=4&uname=%s&msgnums=%d", UrlEncode(uname).c_str(), nextMsgNum()));
}

// Empty keys are skipped but the others keep their own index, so "a", "" and "b" give
// "ctrl=6&key0=a&key2=b" and then the message number.
void HttpClient::updUserKeys(const std::string& key0, const std::string& key1, const std::string& key2) {
    if (journalGateClosed()) {
        return;
    }
    std::string params = "ctrl=6";
    const std::string* const keys[] = {&key0, &key1, &key2};
    for (int i = 0; i < 3; ++i) {
        if (!keys[i]->empty()) {
            params += formatParams("&key%d=", i) + UrlEncode(*keys[i]);
        }
    }
    params += "&msgnums=" + std::to_string(nextMsgNum());
    sendQuery(kOtherScript, params);
}

void HttpClient::updZYVal(int zyval) {
    sendJournalled(kOtherScript, formatParams("ctrl=16&msgnums=%d&zyval=%d", nextMsgNum(), zyval));
}

// ----- beginner tasks -------------------------------------------------------

void HttpClient::updTask() {
    const TaskMgr& tasks = TaskMgr::getSingleton();
    sendJournalled("vellum_taskctrl.php",
                   formatParams("ctrl=1&taskid=%d&state=%d&msgnums=%d", tasks.m_taskId, tasks.m_taskState,
                                nextMsgNum()));
}

}  // namespace fort
