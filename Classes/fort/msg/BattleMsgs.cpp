// Opponents' bases, battle logs, replays, stages and the battle random numbers.
#include <json/value.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "fort/battle/BattleScene.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/MapMgr.h"
#include "fort/battle/RandMgr.h"
#include "fort/card/CardMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/msg/BattleData.h"
#include "fort/msg/BuildingRecordMsg.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

// Upper bound of the star loop in onUserStage, for plain stages and defence stages alike.
constexpr int kStageStars = 50;

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

// Both a new opponent and a replay start numbering from 0 again, so the serials of the previous
// battle do not carry over.
void resetSerials(LogicInfo& state) {
    state.m_buildingSerial = 0;
    state.m_attackerSerial = 0;
    state.m_defenderSerial = 0;
}

// The opponent's (or stage's) base is complete: the scene lays it out, the
// plain random numbers starting afresh so a replay lays it out the same way.
void showOtherBase(LogicInfo& state) {
    PlainRand::shared().restart(LogicInfo::kBattlePlainRandStart);
    state.battleScene().onInitOther();
    notify(NotifyId::OpponentReady);
}

void onOtherUser(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "otheruser");
    UserInfo other;
    other.uid = read.requiredIn("uid", 1, INT_MAX);
    other.curlevel = read.number("curlevel");
    other.exp = read.number("exp");
    other.cup = read.number("cup");
    other.gold = read.amount("gold");
    other.oil = read.amount("oil");
    other.gem = read.amount("gem");
    other.uname = read.decodedText("uname");
    other.handle = read.text("handle");
    // Everything is read into a local first, so a refused message leaves the previous opponent,
    // scene and serials as they were.
    if (read.refused()) {
        return;
    }
    resetSerials(state);
    CardMgr& cards = CardMgr::getSingleton();
    cards.onInitOther();
    cards.m_otherBag.clear();
    // onOtherBuilding sets this when a town hall arrives, so it has to be zeroed before the
    // buildings come; otherwise the level of the last base could remain.
    state.m_otherTownhallLevel = 0;
    state.m_otherInfo = other;
    state.clearOtherScene();
    state.m_heroBuildingCount = 0;
}

void onOtherUserOk(LogicInfo& state, const Json::Value&) {
    state.onSearchAnswered(true);
    state.m_gameMode = LogicInfo::kModeRaid;
    state.m_fightStopped = false;
    // The gold and oil sent with "otheruser" are replaced by the maxima, which onOtherUser does
    // not fill in, so these must be settled before this message is handled.
    state.m_otherInfo.gold = state.m_otherInfo.maxGold;
    state.m_otherInfo.oil = state.m_otherInfo.maxOil;
    showOtherBase(state);
}

// Shows the base as a raid does, but neither answers a search nor touches m_fightStopped.
void onVisitOtherOk(LogicInfo& state, const Json::Value&) {
    state.m_gameMode = LogicInfo::kModeVisit;
    state.m_otherInfo.gold = state.m_otherInfo.maxGold;
    state.m_otherInfo.oil = state.m_otherInfo.maxOil;
    showOtherBase(state);
}

void onOtherBuilding(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "otherbuilding");
    std::unique_ptr<UserBuildingInfo> record = readBuildingRecord(read);
    if (!record) {
        return;
    }
    if (building_id::isTownHall(record->bid)) {
        state.m_otherTownhallLevel = building_id::levelOf(record->bid);
    }
    // The reference is taken before the move because record is null afterwards. The object itself
    // stays where it is on the heap, now owned by m_otherBuildings, so the calls below can still
    // use it.
    UserBuildingInfo& added = *record;
    state.m_otherBuildings.push_back(std::move(record));
    state.onAddOtherBuilding(added);
    CardMgr::getSingleton().onOtherBuilding(added);
    state.battleScene().onUpdateBuilding(added);
}

// A battle-log entry, or nullopt (logged) when it names no battle of two players.
std::optional<FightMsg> readFightMsg(const Json::Value& message, const char* kind) {
    MsgReader read(message, kind);
    FightMsg entry;
    entry.logid = read.number("logid");
    if (entry.logid <= 0) {
        return std::nullopt;
    }
    entry.star = read.number("star");
    entry.battletime = read.number("battletime");
    entry.isattack = read.number("isattack");
    entry.clientver = read.number("clientver");
    std::string reason;
    // The logid is read before this so that the warning about an undecodable result can name its
    // entry.
    const std::optional<BattleResultBytes> result = decodeBattleResult(read.text("result"), reason);
    if (!result) {
        engine::logWarning("server message %s: entry %d dropped: %s", kind, entry.logid, reason.c_str());
        return std::nullopt;
    }
    entry.score = FightScoreInfo::fromBytes(*result);
    // The uids come out of the decoded bytes, so this test can only follow the decoding.
    if (entry.score.attacker.uid == 0 || entry.score.defender.uid == 0) {
        return std::nullopt;
    }
    return entry;
}

// The message name, not the entry's isattack, decides the list: "battlelog" fills m_defenceLogs
// and "attacklog" fills m_attackLogs.
void onBattleLog(LogicInfo& state, const Json::Value& message) {
    if (std::optional<FightMsg> entry = readFightMsg(message, "battlelog")) {
        state.m_defenceLogs.push_back(*entry);
    }
}

void onAttackLog(LogicInfo& state, const Json::Value& message) {
    if (std::optional<FightMsg> entry = readFightMsg(message, "attacklog")) {
        state.m_attackLogs.push_back(*entry);
    }
}

void onReplay(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "replay");
    std::string reason;
    const std::optional<std::vector<std::uint8_t>> detail = decodeReplayDetail(read.text("detail"), reason);
    // Tested before this handler changes any state, so a refused replay does not overwrite the
    // game mode or the earlier fight log here. The null test comes first, as only a decoded log
    // has a size.
    if (!detail || !FightLog::isWholeLog(detail->size())) {
        // Without a log there is nothing to watch: back to the own base.
        engine::logWarning("server message replay refused: %s",
                           detail ? "the log is not whole records" : reason.c_str());
        HttpClient::getSingleton().login();
        return;
    }
    CardMgr& cards = CardMgr::getSingleton();
    cards.fixMyHero();
    cards.fixOtherHero();
    resetSerials(state);
    state.m_heroBuildingCount = 0;
    state.m_gameMode = LogicInfo::kModeReplay;
    state.m_fightLog.clear();
    state.m_fightLog.set(detail->data(), detail->size());
    // Called once the mode, the serials and the log are those of the replay.
    state.onBeginReplay();
    GuideMgr::getSingleton().advance({{guide_steps::opening::kWelcome, guide_steps::opening::kIntroReplay}});
}

void onStageOk(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "stageok");
    // m_stageId has to be set before this message is handled. An id below kStageIdBase is a plain
    // stage; kStageIdBase itself and anything above it is a defence stage.
    state.m_gameMode =
        state.m_stageId < DefenceStageMgr::kStageIdBase ? LogicInfo::kModeStage : LogicInfo::kModeDefenceStage;
    // Unlike a raid or a visit, the gold and oil are taken from the message rather than from the
    // maxima.
    state.m_otherInfo.gold = read.amount("gold");
    state.m_otherInfo.oil = read.amount("oil");
    state.onProcStageOK();
    showOtherBase(state);
}

void readStamina(MapMgr& map, MsgReader& read) {
    map.life = read.number("life");
    map.maxlife = read.number("maxlife");
    map.lasttime = read.number("lasttime");
}

void onUserStage(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "userstage");
    MapMgr& map = MapMgr::getSingleton();
    DefenceStageMgr& defence = DefenceStageMgr::getSingleton();
    for (int i = 1; i <= kStageStars; ++i) {
        if (MapUIInfo* const stage = map.getNode(i)) {
            stage->stars = read.number(("star" + std::to_string(i)).c_str());
        }
        // One index serves both kinds: at i = 3 the loop reads "star3" for the plain stage, then
        // the key made of "star" and kStageIdBase + 3 for the defence stage.
        const int defenceId = DefenceStageMgr::kStageIdBase + i;
        const int stars = read.number(("star" + std::to_string(defenceId)).c_str());
        if (MapUIInfo* const stage = map.getNode(defenceId)) {
            stage->stars = stars;
        }
        // Defence stars are kept twice, in the map node under the full id and in the defence row
        // under the bare index, so both are written from the same value. Either one may be absent.
        if (DefenceStageInfo* const row = defence.getNode(i)) {
            row->stars = stars;
        }
    }
    readStamina(map, read);
    // The stamina countdown runs from the moment its count arrived, in either message.
    map.stagesReceivedAt = LogicInfo::nowSeconds();
    map.lifeReceivedAt = map.stagesReceivedAt;
}

// Refreshes the stamina alone; the stars stored by "userstage" stay as they are.
void onStageLifeInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "stagelifeinfo");
    MapMgr& map = MapMgr::getSingleton();
    readStamina(map, read);
    map.lifeReceivedAt = LogicInfo::nowSeconds();
    map.stagesReceivedAt = map.lifeReceivedAt;
}

// The message is handed over whole, with no field read here.
void onUserRand(LogicInfo&, const Json::Value& message) {
    RandMgr::getSingleton().init(message);
}

}  // namespace

// The handlers sit in an unnamed namespace, so registering them here is what lets the rest of the
// program reach them. Each key is the message name that selects the handler.
void addBattleMsgs(MsgHandlerTable& table) {
    table.add("otheruser", onOtherUser);
    table.add("otheruserok", onOtherUserOk);
    table.add("visitotherok", onVisitOtherOk);
    table.add("otherbuilding", onOtherBuilding);
    table.add("battlelog", onBattleLog);
    table.add("attacklog", onAttackLog);
    table.add("replay", onReplay);
    table.add("userrand", onUserRand);
    table.add("stageok", onStageOk);
    table.add("userstage", onUserStage);
    table.add("stagelifeinfo", onStageLifeInfo);
}

}  // namespace fort
