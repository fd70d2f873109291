// Moves to the background and back, and the full reset before a reload.
#include "engine/base/Log.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "ui/UIForm.h"

namespace fort {

void LogicInfo::onPause() {
    m_paused = true;
    onRefurbishAllBarrack();
    onRefurbishAllTroophousing();
    const int now = nowSeconds();
    if (m_resumeTime > 0 && now - m_resumeTime > 0) {
        HttpClient::getSingleton().updUserGameTime(now - m_resumeTime);
    }
    if (m_clearTouchFunc && m_clearTouchTarget) {
        m_clearTouchFunc(*m_clearTouchTarget.get());
    }
    m_wasInBackground = true;
    m_pauseTime = now;
    if (m_gameMode == kModeRaid) {
        // A raid left for the background always ends in a full reload; the
        // battle flow stops and reports the battle here.
        m_pauseTime = 0;
    }
    m_paused = false;
}

void LogicInfo::resetAll() {
    m_loggedIn = false;
    HttpClient::getSingleton().resetRequests();
    m_paused = false;
    UIForm::clearAllModalForm();
    m_journalTotal = -1;
    m_loadingProgress = 0.0f;
    NotifyListenerMgr::getSingleton().resetAll();
    NetListenerMgr& hub = NetListenerMgr::getSingleton();
    hub.clear();
    clearMyScene();
    clearOtherScene();
    m_homeLoaded = false;
    hub.addListener(this);
}

}  // namespace fort
