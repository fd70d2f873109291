/*
 * Reports the steps of the login as messages arrive and decides when the game counts as started.
 * The object is registered with NetListenerMgr from construction to destruction, and onProc turns
 * the message ids it knows into progress lines. "initok" leads on to onInitOk, which sets
 * m_started only when HttpClient reports the login as finished; until then, another "initok" runs
 * the same steps again.
 */
#include "host/LoginWatcher.h"

#include <json/value.h>

#include "fort/hub/NetListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/net/ReplyMessages.h"
#include "fort/state/LogicInfo.h"

namespace host {

LoginWatcher::LoginWatcher(Progress progress) : m_progress(std::move(progress)) {
    fort::NetListenerMgr::getSingleton().addListener(this);
}

LoginWatcher::~LoginWatcher() {
    fort::NetListenerMgr::getSingleton().forget(this);
}

bool LoginWatcher::onProc(const Json::Value& message) {
    if (!message.isObject()) {
        return true;
    }
    const std::string cid = fort::messageText(message["cid"]);
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    if (cid == "csvinfo") {
        m_progress("data pack \"" + fort::messageText(message["name"]) + "\" received");
    } else if (cid == "ver") {
        // The verdict is read from LogicInfo and not from the message, so the player state must
        // have handled this message before this listener sees it.
        m_progress(state.m_versionOk ? "version accepted, logging in" : "version refused");
    } else if (cid == "userinfo") {
        m_progress("player record received");
    } else if (cid == "initok") {
        onInitOk();
    }
    return true;
}

void LoginWatcher::onInitOk() {
    if (m_started) {
        return;
    }
    const fort::LogicInfo& state = fort::LogicInfo::getSingleton();
    m_progress("own base received: " + std::to_string(state.m_myBuildings.size()) + " buildings");
    if (!fort::HttpClient::getSingleton().onLoginFinished()) {
        m_progress("replaying the offline journal");
        return;
    }
    m_started = true;
}

}  // namespace host
