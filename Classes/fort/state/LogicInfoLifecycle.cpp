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
    const bool raid = isRealAttackMode();
    if (leaveBattle() || raid) {
        // The battle screens cannot go on after it: the return is a full reload.
        m_pauseTime = 0;
    }
    m_paused = false;
}

void LogicInfo::onQuit() {
    m_paused = true;
    leaveBattle();
    m_paused = false;
}

bool LogicInfo::leaveBattle() {
    // A stage's result is reported on the way home, as a raid's is; a stage
    // still being fought is not over yet.
    const bool stageOver = (isAttackStage() || isAttackStageDef()) && m_fightStopped;
    if (m_goneHome || (!isRealAttackMode() && !stageOver)) {
        return false;
    }
    onStopAttack(true);
    goHome(true, true);
    return true;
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
    m_searchPrices.clear();
    hub.addListener(this);
}

}  // namespace fort
