#pragma once

#include <json/forwards.h>

#include <array>
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"
#include "fort/battle/FightLog.h"
#include "fort/battle/FightMsg.h"
#include "fort/battle/FightScoreInfo.h"
#include "fort/battle/FightSoldierInfo.h"
#include "fort/battle/WarParam.h"
#include "fort/hub/NetListener.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/MailInfo.h"
#include "fort/state/Msg2.h"
#include "fort/state/NoticeInfo.h"
#include "fort/state/RankUserInfo.h"
#include "fort/state/SoldierUpgradeInfo.h"
#include "fort/state/TroophousingInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/state/UserInfo.h"
#include "fort/table/BuildLimits.h"
#include "fort/table/BuildSlots.h"
#include "fort/unit/UnitIds.h"

namespace fort {

class ArmyScene;
class BattleScene;
namespace battle_rules {
struct Loot;
}
class Building;
class BuildingSelection;
class ConstructionScene;
class Person;
struct BuildingInfo;
struct SoldierInfo;
struct AchievementNode;
struct TaskInfo;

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

    // Server messages, handled by kind through MsgHandlerTable (fort/msg);
    // true for every message, so every listener sees it.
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
    static bool isHero(int id) { return unit_id::isHero(id); }

    // ----- tasks and achievements (fort/task/LogicInfoProgress.cpp) --------
    // The "task.csv" row of a task id, or null.
    const TaskInfo* getTaskInfo(int taskId) const;
    // Achievement kinds are 0 to 16.
    int getAchievementVal(int kind) const;   // -1 for any other kind
    int getAchievementStar(int kind) const;  // -1 for any other kind
    // The current step, or null (no such kind, or the kind is complete).
    const AchievementNode* getCurAchievementNode(int kind) const;
    bool canRequireAchievementAward(int kind) const;
    // Counter over the current step's target, unclamped; 0 without a step.
    float getAchievementPro(int kind) const;
    int countAchievementNums() const;
    void UpgradeAchievementStar(int kind);
    void requireAchievementAward(int kind);
    void onAchievementChg();
    void onAchievement_BuildingComplete(int buildingId);
    void onAchievement_RemoveOtherOK();
    void onAchievement_WarEnd(bool won, int warwall, int wartownhall, int warworker, int warmortar, int wargold,
                              int warelixir, int cup);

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
    // The own town hall allows one more building of the id's kind, besides
    // `buying` (the record of the building being bought, counted apart).
    bool townhallAllows(int id, const UserBuildingInfo* buying) const;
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
    // The map scene's selection; null until the scene installs it.
    BuildingSelection* m_buildingSelection = nullptr;
    // ----- end of the base's rules -----------------------------------------

    // ===== construction, upgrades and removal ==============================
    // (LogicInfoConstruction.cpp, LogicInfoConstructionDone.cpp)
    // Results of the buying operations; a shortage is -(money code) - 2 with
    // the missing amount in the out-parameter.
    enum BuildResult {
        kBuildDone = 1,
        kBuildRefused = 0,   // no table row, or the spot is taken (buildBuilding)
        kBuildNoWorker = -1,
        kBuildBadSpot = -5,  // upLevel: the building may not stand where it is
    };

    // A new own record of the id and its object in the scene: at a tile, or
    // (x or y below 0) placed by the scene and not yet bought.
    void addBuilding(int id, int x, int y);
    // Drops the records, but that one, of bought buildings that left the map
    // before they were put down.
    void dropUnplacedRecords(const UserBuildingInfo& placing);
    // Buys a placed new building.
    int buildBuilding(Building* building, int& missing);
    // Drops a placed new building that was not bought.
    void cancelFirstBuinding(Building* building);
    // Starts the upgrade to the next level; 0 at the top level (nothing sent).
    int upLevel(Building* building, int& missing);
    // Upgrades a whole wall line for one gold price: 1 done, -1 no free
    // worker, -3 gold short with the difference missing; nothing changes
    // unless done.
    int upLevel(const std::vector<Building*>& walls, int gold, int& missing);
    // A job's countdown reached 0 (the building calls it).
    void finishBuilding(Building* building);
    // Finishes the running job at once for gems: 1 done, 0 refused.
    int fastBuilding(Building* building);
    // Cancels a construction or upgrade; half the price comes back.
    void cancelBuild(Building* building);
    // Starts removing an obstacle.
    int removeBuilding(Building* building, int& missing);
    // An obstacle's removal finished: its record goes.
    void onRemoveOtherOK(int x, int y);
    // Bookkeeping of a completed level (experience, capacities, workers).
    void onBuildingComplete(UserBuildingInfo& record);
    // Prepares one opponent record for a battle: capacities and loot.
    void onAddOtherBuilding(UserBuildingInfo& record);
    // The next worker hut's price: the first hut's "BuildCost" x the huts.
    int countCurWorkerBuildingPrice() const;
    // The shop's build-time text of a row: days, else hours, else minutes.
    static std::string getBuildingTime(int id);
    void procGuideBuilding();
    void onSceneInit_Guide();
    // The first own record at a tile, or null.
    UserBuildingInfo* findBuilding(int x, int y) const;
    bool isTownHallComplete() const;

    // The map scene's side of construction; null until the scene installs it.
    ConstructionScene* m_constructionScene = nullptr;
    // ===== end of construction ============================================

    // ===== player state: lifecycle, records and small operations =========
    // (LogicInfoLifecycle.cpp, LogicInfoBaseRecords.cpp, LogicInfoSmallOps.cpp,
    // LogicInfoTexts.cpp; the server messages in fort/msg)

    // Local time, whole seconds since the epoch (the engine's clock).
    static int nowSeconds();

    // The move to the background: posts the play time since the last return,
    // drops touches in progress, leaves a battle (leaveBattle) and notes the
    // pause time (0 during a raid or when a battle was left, so the return is
    // a full reload). Requests queued meanwhile wait for onResume.
    void onPause();
    // The end of the program: a battle is left as on the move to the
    // background, its requests journalled for the next start, not sent.
    void onQuit();
    // A battle left without its screens' way home: a raid is stopped, and a
    // raid or a stage whose fight is over goes home keeping the scene, its
    // result reported. True when it went home so.
    bool leaveBattle();
    // Drops all login state before a full reload: the request queue, both
    // listener hubs (the player state then listens again, alone) and both
    // bases. The version verdict, the stored account and the records stay.
    void resetAll();
    // The callback onPause runs to drop touches in progress: a member
    // function of an engine object, held weakly; a null object clears it.
    template <class Target>
    void setClearTouchFunc(Target* object, void (Target::*function)());

    // Bookkeeping of a new own building record (also for every building the
    // server sends): production, workers, money and capacities, hero slot;
    // notification 1. Nothing for an id without a table row.
    void onAddBuilding(UserBuildingInfo& record);
    // Delete the own or the opponent's building records.
    void clearMyScene();
    void clearOtherScene();

    // Buys a shield of 1, 2 or 7 days for 100, 150 or 250 gems; false (and
    // nothing sent) for another length or too few gems.
    bool payProtectTime(int days);
    // The countdown text over buildings and units: "1d 1h 1m", "1h 0m 0s", "1m 0s", "59s".
    static void countLastTimeString(std::string& out, int seconds);
    // The age of a battle-log entry: "刚刚", then the two largest units ("1天1小时").
    static std::string getAttackedTime(int seconds);
    // Loading progress 0 to 1 for the loading screen; notification 8.
    void onNotifyLoading(float progress);
    // Empties the ranking and asks for it again.
    void requestRank();
    // The tutorial value the server keeps: stored and sent.
    static void setGuide(int value);
    void chgZYVal(int value);
    // Bit 0 of the record's flags: the rating reward was taken. No caller.
    bool hasMask1_GradeGem() const { return (m_myInfo.mask & 1) != 0; }
    // Asked by units and the hero dialog; the hero recovery here does nothing.
    int getHeroLastTime() const { return 0; }
    int fastHeroHP() const { return 0; }
    void onProcHeroHP() {}

    // Battle flow and army (set by the messages and the battle rules).
    int m_fightUnitsLeft = 0;       // units still to deploy
    int m_fightStars = 0;
    int m_barrackGemDelta = 0;      // pending money of the open barracks screen
    int m_barrackGoldDelta = 0;
    int m_barrackOilDelta = 0;
    bool m_fightStopped = false;
    bool m_armyDirty = false;       // deploy bar and own base to rebuild before the next search
    bool m_goneHome = false;        // going home happens once
    // A replay runs. The simulation decides in a replay as it did in the raid
    // (targets, automatic skills, knock-backs, hero releases), so a replay of
    // a log this client recorded is the raid again: do not branch the
    // simulation on this flag. The log supplies the player's own commands;
    // its recorded outcomes are forced only where the simulation did not
    // reach them (PlayerSceneBattle.cpp).
    bool m_replaying = false;
    // Battle screens: the log id of the replay asked for last; its list entry
    // gives the replay its loot (the log's snapshots carry no stored amounts).
    int m_replayLogId = 0;
    int m_housingCapacity = 0;      // army space: sum of the troop-housing capacities
    int m_housingUsed = 0;          // and the space housed and queued soldiers take
    int m_housingFull = 0;          // non-zero when a trained soldier found no room
    bool m_fightDeployed = false;
    int m_stageId = 0;              // campaign (1 to 999) or defence (1000 and above) stage
    int m_heroBuildingCount = 0;    // the next hero-building slot to hand out
    // Creation indexes of scene buildings, attacking and defending units.
    int m_buildingSerial = 0;
    int m_attackerSerial = 0;
    int m_defenderSerial = 0;
    int m_myTownhallLevel = 0;      // the own town hall as the server sent it
    int m_otherTownhallLevel = 0;

    // The message box on screen.
    int m_msgBoxType = 0;
    int m_msgBoxExtra = 0;
    int m_msgBoxGems = 0;
    bool m_msgBoxOpen = false;

    // Screens.
    int m_infoSoldierId = 0;        // below 1 while no soldier dialog is open
    int m_guideBuildingId = 0;      // the tutorial's target building; nothing sets it
    std::array<bool, 3> m_shopTips{};  // "new" marks of shop tabs 2 to 4
    int m_shopTab = 0;
    bool m_accountPanelOpen = false;

    // Lists and counters the server sends.
    std::array<int, 17> m_achievementVals{};
    std::array<int, 17> m_achievementStars{};
    std::vector<RankUserInfo> m_rankList;
    std::vector<NoticeInfo> m_notices;
    int m_noticeIndex = 0;          // the home screen's notice ticker
    float m_noticeTimer = 0.0f;
    int m_loginDay = 0;             // the "useraward" counters
    int m_taskAward = 0;
    int m_dayAttack = 0;
    int m_achievementAward = 0;
    int m_townhallAward = 0;
    int m_cupAward = 0;
    int m_heroLevelAward = 0;
    int m_lifeDay = 0;
    std::vector<MailInfo> m_mails;  // the home screen shows the newest
    std::vector<Msg2> m_errorTexts; // shown by the boot scene, last first
    int m_attackNums = 0;           // the "userattackinfo" counters
    int m_attackWin = 0;
    int m_defenceNums = 0;
    int m_defenceWin = 0;
    int m_checkInDays = 0;          // the seven-day check-in
    int m_checkInInfo = 0;

    // ===== end of the player state's lifecycle block =====================

    // ===== army: barracks, troop housings and the laboratory ==============
    // (LogicInfoBarracks.cpp, LogicInfoTroophousing.cpp, LogicInfoLab.cpp;
    // the server messages in fort/msg/ArmyMsgs.cpp)

    // One finished soldier waiting to walk out of its barracks.
    struct _AddSoldierInfo {
        int soldierId = 0;
        int x = 0;  // the barracks' tile
        int y = 0;
        int housingIndex = 0;
        int delayMs = 0;
    };

    // A new barracks index gets an empty queue of the row's "HousingSpace";
    // an index that has one keeps it.
    void onAddBarrack(int index, const BuildingInfo& row);
    // A new own or opponent troop housing, empty; an index that has one keeps it.
    void onAddTroophousing(int index, int capacity);
    void onAddOtherTroophousing(int index, int capacity);
    BarrackInfo* getBarrackInfo(int index);
    const BarrackInfo* getBarrackInfo(int index) const;
    // The queue exists and is empty.
    bool isEmptyBarrack(int index) const;
    bool canUpgradeBarrack(const Building& barracks) const;

    // Queues one soldier and charges its price: -4 money short; 1 a new
    // entry (also: no such queue); 0 one more of an entry (also: no room,
    // no such unit).
    int addSoldier2Barrack(int index, int soldierId);
    // Takes one soldier of that id out of the queue and refunds its price.
    void delSoldier2Barrack(int index, int soldierId);
    // The barracks screen opens (the pending money starts at 0) and closes
    // (the queue, when changed, and the pending money go to the server).
    void onOpenBarrack(int index);
    void onCloseBarrack(int index);
    // The gems that finish the whole queue of that barracks now; 0 without one.
    int countFastBarrackGem(int index) const;
    // Finishes the queue for gems: 1 done, -1 no queue, else the gems missing.
    // Only what is finished is paid for: soldiers that find no room stay queued.
    int fastBarrack(Building* barracks);
    // The frame step of one queue (own base only), shown on the barracks.
    void onRefurbishBarrackMs(int index, int ms, Building* barracks);
    // Advances a queue by whole seconds: 1 progressed, 0 stopped.
    int onRefurbishBarrack(int index, int seconds, Building* barracks);
    // Every queue caught up to now (after the login and before the background).
    void onRefurbishAllBarrack();
    // Every changed own housing posted.
    void onRefurbishAllTroophousing();
    void onBarrackFinish();

    // Houses a finished soldier in the first own housing with room; with a
    // barracks it walks out from there (after delayMs). False: no room.
    bool addSoldier(int soldierId, Building* barracks, int delayMs);
    // Counts the delayed walks out down and starts the due ones.
    void onProc_AddSoldier(int ms);
    // One soldier of that id leaves the first housing holding it (deployed).
    void delSoldierFromTroophousing(int soldierId);
    bool isFullTroophousing(int index) const;
    // Used space and capacity of a housing; both 0 for an unknown index.
    void getTroophousing(int index, int& used, int& capacity) const;
    // Housing space used in all own housings.
    int countSoldierNums() const;
    // Recomputes m_housingCapacity and m_housingUsed.
    void refurbishSoldierNums();
    // The unit exists and that side's highest barracks trains it.
    bool canRecruitSoldier(int unitId, bool opponent) const;
    // The soldiers of every own (or opponent) housing shown again, then the heroes.
    void onInitTroophousingSoldier();
    void onInitOtherTroophousingSoldier();
    void onRefurbishTroophousingHero();

    // Starts researching a level: 1 started, 0 no such unit, -4 grain short
    // (missing set). It does not check that the laboratory is idle.
    int addUpgradeSoldier(int targetId, int& missing);
    // Enters a research into the laboratory record (one entry per kind).
    void addSoldierUpgradeInfo(int targetId, int seconds);
    // The target of the first running research, or -1.
    int getCurUpgradeSoldier() const;
    bool isEmptyLabMS() const;
    bool canUpgradeLaboratry(const Building& laboratory) const;
    int countSoldierUpgradeNums() const;
    // The frame step of the laboratory (own base only), shown on it.
    void onRefurbishLabMS(int ms, Building* laboratory);
    // The laboratory advances by ms: through the first laboratory on the
    // map, or at once without a map; 0 only refreshes its countdown.
    void advanceLab(int ms);
    // Finishes the running research for gems: 0 done, else the gems missing.
    int fastSoldierUpgrade();
    // The player's unit levels from the laboratory record.
    void onMyRefurbishSoldierLevel();
    // A reached level applied to the soldiers the player owns.
    void onSoldierUpgrade(int unitId, bool noPost);
    void chgMySoldierLevel(int unitId);
    // The player's unit id of that id's kind; kind x 100 + 1 without a level.
    int getMySoldierLevel(int unitId) const;
    // The player's level of kind 101 + index; 1 without one.
    int getSoldierlevel(int kindIndex) const;
    // The consecutive levels 1, 2, ... the unit table has for kind 101 + index.
    int getSoldierMaxLevel(int kindIndex) const;

    std::map<int, BarrackInfo> m_barracks;  // by barracks index
    std::map<int, TroophousingInfo> m_troophousings;       // own, by housing index
    std::map<int, TroophousingInfo> m_otherTroophousings;  // the opponent's
    std::vector<_AddSoldierInfo> m_pendingSpawns;          // in creation order
    SoldierUpgradeInfo m_lab;  // the laboratory record
    // The map scene's army side; null until the scene installs it.
    ArmyScene* m_armyScene = nullptr;
    // ===== end of the army block ==========================================

    // ===== battles: search, fight, records, replays, stages ===============
    // (LogicInfoBattle.cpp, LogicInfoBattleArmy.cpp, LogicInfoBattleLog.cpp,
    // LogicInfoReplay.cpp, LogicInfoStages.cpp; the messages in
    // fort/msg/BattleMsgs.cpp; the records and rules in fort/battle/)

    // The deploy bar from the own troop housings and the heroes at full hit
    // points in the hero slots (stopping at the first empty slot).
    void refurbishFightSoldierInfo();
    // Adds a kind the own barracks can field.
    void addFightSoldierInfo(int id, int count);
    // The kind chosen on the troop bar.
    void setSoldier2Fight(int id);
    // The opponent's army from its troop housings, for the information screen.
    void refurbishOtherFightSoldierInfo();
    void addOtherFightSoldierInfo(int id, int count);

    // Game mode 0 until the server answers.
    void chg2Wait() { m_gameMode = kModeWaiting; }
    // Every way into a battle, a visit or a replay does nothing while a login
    // is out (outingRefused): its answer brings the session and the own base
    // back, and an outing started meanwhile would land on that base.
    //
    // The paid search for an opponent: 0 when sent (or refused so), else the
    // price the player's gold falls short of (nothing done). The price leaves
    // the player's gold at once and goes to the server with the search's
    // answer, so a search that never came is never paid.
    int findAttackUser();
    void findAttackUserEx(int uid);
    // A counter-attack on the attacker of a defence-log entry.
    void findAttackUserFC(int uid, int logid);
    void attackUserEx(int uid);
    void viewUserEx(int uid);
    // A campaign stage (1 to 999) or a defence stage (1000 and above).
    void attackStage(int id);
    void chg2Replay(int logid);
    // Marks the defence-log entries of that log id as struck back.
    void revenge(int logid);
    // The answer to the oldest search still unanswered: its base came
    // (the price is sent) or it was refused (the gold comes back).
    void onSearchAnswered(bool found);
    bool outingRefused() const;
    // The price of each search whose answer has not come, oldest first (0 for a free one).
    std::deque<int> m_searchPrices;

    // Deploys one unit of the chosen kind at tile (x, y).
    void dropSoldier2Fight(int x, int y);
    // A drop of that kind would deploy a unit now.
    bool canDeploy(int id) const;
    void addUsedFightSoldier(int id);
    // The fight begins: the battle's random numbers, clock, result and log start afresh.
    void beginFight();
    // A building fell / lost lostHp of its maxHp hit points: destruction and loot.
    void onDestroyBuilding(Building& building);
    void onDropOutRes(Building& building, int lostHp, int maxHp);
    void onMySoldierDead(const Person*) {}
    void attackTimeOver() {}
    // The end test the battle tick runs every step.
    bool isFinishAttack();
    // Stops the battle once: stars, trophies, the end marker.
    void onStopAttack(bool keepScene);
    static int countWarCup(int stars, int townhallDiff, int cupDiff);
    // Leaves a battle, visit or stage once: reports it and logs in again.
    void goHome(bool keepScene, bool post);
    // The battle time: ms of fixed steps since the fight (or replay) began.
    int fightClock() const { return m_fightClockMs; }
    // The map scene's step moves the battle clock on.
    void advanceFightClock(int ms) { m_fightClockMs += ms; }

    // A "replay" message loaded the log: its base and playback start.
    void onBeginReplay();
    void stopReplay();

    // A "stageok" message: the stage's base is built.
    void onProcStageOK();
    static bool isNeedDestroyBuidling(int id);
    // Buildings attacking units may attack.
    static bool isCanDestroyBuidling(int id);

    // The battle command log; each records only in a raid (mode 2).
    void onAddCtrl_DropSoldier(int id, int x, int y);
    void onAddCtrl_KillAtkSoldier(int index);
    void onAddCtrl_KillDefSoldier(int index);
    void onAddCtrl_DestroyBuidling(int index);
    void onAddCtrl_useAtkSkill(int index, int skillId);
    void onAddCtrl_useDefSkill(int index, int skillId);
    void onAddCtrl_SoldierOutBuilding(int index, int a, int b);
    void onAddCtrl_FilpSoldier(int index, int x, int y);
    void onAddCtrl_chgAtkDest(int index, int targetKind, int targetIndex);
    void onAddCtrl_chgDefDest(int index, int targetKind, int targetIndex);

    // Where the plain random numbers start again when a battle's base is laid
    // out and when its fight or replay begins, so a replay draws what its raid drew.
    static constexpr std::uint32_t kBattlePlainRandStart = 1403210;

    // The map scene as the battle flow sees it: the one installed (a test's),
    // else the map scene itself.
    BattleScene& battleScene();

    std::vector<FightSoldierInfo> m_fightSoldiers;       // the deploy bar
    std::vector<FightSoldierInfo> m_usedFightSoldiers;   // deployed, in order of first deploy
    std::vector<FightSoldierInfo> m_otherFightSoldiers;  // the opponent's army
    FightScoreInfo m_fightScore;
    FightLog m_fightLog;
    WarParam m_warParam;
    std::vector<FightMsg> m_defenceLogs;  // battles in which the player was attacked
    std::vector<FightMsg> m_attackLogs;   // the player's own raids
    BattleScene* m_battleScene = nullptr;  // a test's scene; null: the map scene
    int m_fightClockMs = 0;  // battle time of the step running, from the fight's start
    // The fight began (the first deploy, or scouting over) and has not stopped.
    bool m_fightBegun = false;
    // ===== end of the battle block ========================================

private:
    LogicInfo();
    ~LogicInfo() override;

    engine::WeakPtr<engine::Ref> m_clearTouchTarget;
    std::function<void(engine::Ref&)> m_clearTouchFunc;

    // ----- the base's rules (LogicInfoMoney.cpp) ----------------------------
    // Redraws the record's object outside battles.
    void refreshRecord(UserBuildingInfo& record) const;
    void collect(Building& building);
    // Takes the gems of a purchase; false (the shortage box shown) when short.
    bool payGems(int gems);
    // ----- end of the base's rules -----------------------------------------

    // ----- construction (LogicInfoConstructionDone.cpp, LogicInfoConstructionArmy.cpp)
    // The one end of a job finished by its countdown or for gems, once the
    // record is working and the server told: totals, the completion's
    // bookkeeping, the selection, the tutorial, the tasks, then the built
    // sound, or the obstacle's removal.
    void onJobDone(Building& building, UserBuildingInfo& record, bool paidWithGems);
    // The army's share of a new own record: barracks and troop housings are
    // numbered in arrival order and get their queue or housing.
    void onArmyBuildingAdded(UserBuildingInfo& record, const BuildingInfo& row);
    // The army's share of a completed level: housing and queue capacities.
    void onArmyBuildingComplete(UserBuildingInfo& record, const BuildingInfo& row);
    // The opponent's troop housings numbered for a battle.
    void onArmyOtherBuilding(UserBuildingInfo& record, const BuildingInfo& row);

    // ----- army (LogicInfoBarracks.cpp, LogicInfoTroophousing.cpp, LogicInfoLab.cpp)
    // The barracks screen's pending amount of a money code, or null.
    int* pendingBarrackMoney(int moneyCode);
    // Charges (sign -1) or refunds (+1) one unit's training price.
    void chargeTraining(const SoldierInfo& row, int sign);
    void postBarrack(BarrackInfo& queue);
    void postLab();
    // A trained soldier appears at the barracks tile and walks to its housing.
    void spawnTrainedSoldier(const _AddSoldierInfo& spawn);
    // ----- end of the army ---------------------------------------------------

    // ----- battles ----------------------------------------------------------
    // The steps every search and stage shares: the wait for the server, the
    // search's price, the deploy bar rebuilt when the army changed (true when
    // it was), and the bases made ready for a raid.
    void awaitBase();
    void paySearch(int price);
    bool refreshFightSoldiers();
    void readyForRaid();
    // One deployed unit leaves the own troop housings.
    void takeDeployedSoldier(int id);
    // The own troop housings reported; the barracks and housing records forgotten.
    void settleArmy();
    void forgetArmy();
    // Loot a building gave, as far as the opponent still has it.
    void handOutLoot(const battle_rules::Loot& loot);
    void reportBattle();
    // Appends a command (raids only); recordEvent refuses an index its code cannot hold.
    void recordCommand(int a, int b, int code);
    void recordEvent(int base, int index, int a, int b);
    void loadBaseFromSnapshots();
    void loadCampaignStage();
    void loadDefenceStage();
    // ----- end of battles ---------------------------------------------------
};

template <class Target>
void LogicInfo::setClearTouchFunc(Target* object, void (Target::*function)()) {
    static_assert(std::is_base_of<engine::Ref, Target>::value, "the touch layer is an engine object");
    m_clearTouchTarget = object;
    m_clearTouchFunc = nullptr;
    if (object && function) {
        m_clearTouchFunc = [function](engine::Ref& target) { (static_cast<Target&>(target).*function)(); };
    }
}

}  // namespace fort
