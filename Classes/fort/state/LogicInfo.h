#pragma once

#include <json/forwards.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "fort/hub/NetListener.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/state/UserInfo.h"
#include "fort/table/BuildLimits.h"
#include "fort/table/BuildSlots.h"

namespace fort {

class Building;
class BuildingSelection;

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

    // ----- the base's rules: town-hall limits, player levels, money ---------
    // (LogicInfoTownhall.cpp, LogicInfoMoney.cpp)
    // Recounts m_buildNums and m_labLevel from the own building records.
    void onRefurbishTownhall();
    // Shop categories (tab x 100 + entry): the count of the category's kind,
    // and its limit at the own completed town-hall level or at a given one.
    int getBuildCurNum(int category) const;
    int getBuildMaxNum(int category) const;
    int getBuildTownMaxNum(int category, int townhallLevel) const;
    // The lowest town-hall level above the own one (up to 10) whose limit
    // exceeds count; 0 when none does.
    int getBuildNextTownLevel(int category, int count) const;
    // How many more buildings of a shop tab (1 to 6) may be built now.
    int showNums(int tab) const;
    // One more wall piece is allowed.
    bool canBuildingWall() const;
    void initShopData();
    // Adds player experience and raises the level, notification 11 per level
    // (LogicInfoExperience.cpp).
    void addExp(int amount);

    // Gold and grain changes are spread over the own storages in list order
    // and the totals clamped to 0 and the capacity; no notification.
    void chgGold(int amount);
    void chgOil(int amount);
    // A loss larger than the balance changes nothing.
    void chgGem(int amount);
    // By money code (0 gems, 1 gold, 2 grain; others change nothing), then
    // notification 1 in every case.
    void chgMoney(int moneyCode, int amount);
    int getMoney(int moneyCode) const;
    bool hasFreeWorker() const;
    bool isGoldFull(int amount) const;
    bool isOilFull(int amount) const;
    // Collects a producer and refreshes its selection.
    void harvest(Building* building);
    // Buys gold or grain with gems: 1 done, 0 gems short (the message box
    // tells the player).
    int getGoldEx(int gems);
    int getOilEx(int gems);
    static int countGem2Other(int gems);
    static int countOther2Gem(int amount);
    // The own building that finishes soonest and its gem price; null (gems
    // untouched) when none is running.
    Building* countFastBuildingGem(int& gems) const;
    // The gem price to finish the selected building at once; 0 when none runs.
    int countCurBuildingGem() const;
    // The gold price of one opponent search.
    int getFindGold() const;
    // Recomputes busy workers and capacities, recounts the base, notification 1.
    void refurbishBaseInfo();

    BuildSlots m_buildNums{};  // slot 0 the own completed town-hall level; 2 to 68 per kind
    int m_labLevel = 0;        // the own laboratory's level; 0 without one
    std::array<std::vector<int>, BuildLimits::kShopTabs> m_shopLists = BuildLimits::shopTabs();
    int m_myTownhallLevel = 0;  // the own town hall's level from the server's building messages
    // The map scene's selection; null until the scene installs it.
    BuildingSelection* m_buildingSelection = nullptr;
    // ----- end of the base's rules -----------------------------------------

private:
    LogicInfo();
    ~LogicInfo() override;

    // The kinds of the login road (LogicInfoLogin.cpp).
    bool onProcLogin(const std::string& cid, const Json::Value& message);
    void onUserInfo(const Json::Value& message);
    void onInitOk();
    void onVersion(const Json::Value& message);
    void onServerTime(const Json::Value& message);

    // ----- the base's rules (LogicInfoMoney.cpp) ----------------------------
    // Redraws the record's object outside battles.
    void refreshRecord(UserBuildingInfo& record) const;
    void collect(Building& building);
    // Takes the gems of a purchase; false (the shortage box shown) when short.
    bool payGems(int gems);
    // ----- end of the base's rules -----------------------------------------
};

}  // namespace fort
