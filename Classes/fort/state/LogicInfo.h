#pragma once

#include <json/forwards.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "fort/hub/NetListener.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/state/UserInfo.h"

namespace fort {

// The process-wide player state: both players' records and bases, the game
// mode, the message number and the server clock offset. It is the first
// server-message listener and the main source of notifications; every
// subsystem reads its fields directly and calls its operations. Main thread only.
class LogicInfo : public NetListener, public engine::Ref {
public:
    // Game modes (m_gameMode).
    enum GameMode {
        kModeWaiting = 0,  // waiting for the server
        kModeHome = 1,
        kModeRaid = 2,
        kModeReplay = 3,
        kModeVisit = 4,
        kModeStage = 6,         // campaign stage
        kModeDefenceStage = 7,  // stage waves attack the own base
    };

    // Built on first use; destroyed at exit.
    static LogicInfo& getSingleton();
    // Ends the player state now (it leaves the server-message hub); the next
    // getSingleton builds a new one. For tests.
    static void destroySingleton();

    // Server messages; true for every message, so every listener sees it.
    bool onProc(const Json::Value& message) override;

    // ----- account kept on the device (LogicInfoAccount.cpp) ----------------
    // Registers a new player with the chosen hero and name.
    void regPlayer(int heroIndex, const std::string& name);
    // Renames the player. Nothing in the game calls it.
    void updateUserName(const std::string& name);
    // The own record's id and name become the stored account, "uid" and
    // "uname" (URL-encoded) in the key/value store, flushed.
    void storeAccount();

    // ----- background and foreground ----------------------------------------
    // Back in the foreground: notes the time and sends the head request again.
    void onResume();

    // ----- clocks and counters ----------------------------------------------
    // Raises the message number by one and returns the new value.
    int nextMsgNum() { return ++m_msgNums; }
    // Local time plus the offset to the server clock, in seconds.
    int serverTime() const;

    // ----- mode and id tests ------------------------------------------------
    bool isAttackMode() const;
    bool isRealAttackMode() const { return m_gameMode == kModeRaid; }
    bool isNormalMode() const { return m_gameMode == kModeHome; }
    bool isAttackStage() const { return m_gameMode == kModeStage; }
    bool isAttackStageDef() const { return m_gameMode == kModeDefenceStage; }
    // Hero unit ids are above 29999.
    static bool isHero(int id) { return id > 29999; }

    // ----- records ----------------------------------------------------------
    UserInfo m_myInfo;
    // The player's base; the records are owned, the scene's objects point at them.
    std::vector<std::unique_ptr<UserBuildingInfo>> m_myBuildings;
    int m_localUID = 0;       // "uid" stored on the device; 0 when none
    std::string m_localName;  // "uname" stored on the device
    int m_keepAliveTime = 0;  // last keep-alive or server time message, local seconds
    int m_serverTimeOffset = 0;  // server time minus local time
    UserInfo m_otherInfo;     // the opponent (raid, visit, replay, stage)
    std::vector<std::unique_ptr<UserBuildingInfo>> m_otherBuildings;

    // ----- login cycle ------------------------------------------------------
    bool m_homeLoaded = false;      // set by "initok", cleared by "userinfo"
    bool m_firstLoginDone = false;  // set by the first "initok"
    bool m_wasInBackground = false;
    int m_gameMode = kModeWaiting;
    float m_uiScale = 1.0f;
    float m_loadingProgress = 0.0f;  // 0 to 1
    std::string m_loadingText;       // the loading screen's status text
    int m_journalTotal = -1;         // journalled requests being replayed; -1 when none
    int m_msgNums = 0;               // message number of state-changing requests
    int m_pauseTime = 0;             // local time of the last move to the background
    int m_resumeTime = 0;            // local time of the last return; 0 until the first
    bool m_versionOk = false;        // the server accepted the client version
    int m_zyValue = 0;               // the tutorial value the server keeps
    bool m_paused = false;           // the move to the background runs; requests wait
    bool m_loggedIn = false;         // set by "initok"; keep-alives go only while set

private:
    LogicInfo();
    ~LogicInfo() override;

    // The kinds of the login road (LogicInfoLogin.cpp).
    bool onProcLogin(const std::string& cid, const Json::Value& message);
    void onUserInfo(const Json::Value& message);
    void onInitOk();
    void onVersion(const Json::Value& message);
    void onServerTime(const Json::Value& message);
};

}  // namespace fort
