// Opponents' bases, battle logs, replays and stages. These kinds fill the
// battle records and the opponent's base; they wait for those parts.
#include "fort/battle/RandMgr.h"
#include "fort/msg/MsgHandlerTable.h"

namespace fort {

namespace {

void onUserRand(LogicInfo&, const Json::Value& message) {
    RandMgr::getSingleton().init(message);
}

}  // namespace

void addBattleMsgs(MsgHandlerTable& table) {
    constexpr const char* kOpponents = "opponent bases and the battle flow";
    table.addWaiting("otheruser", kOpponents);
    table.addWaiting("otheruserok", kOpponents);
    table.addWaiting("visitotherok", kOpponents);
    table.addWaiting("otherbuilding", kOpponents);
    // Entries of both lists: decodeBattleResult (BattleData.h) reads their result.
    constexpr const char* kBattleLogs = "battle records";
    table.addWaiting("battlelog", kBattleLogs);
    table.addWaiting("attacklog", kBattleLogs);
    // decodeReplayDetail (BattleData.h) reads its log.
    table.addWaiting("replay", "replays");
    table.add("userrand", onUserRand);
    constexpr const char* kStages = "campaign and defence stages";
    table.addWaiting("stageok", kStages);
    table.addWaiting("userstage", kStages);
    table.addWaiting("stagelifeinfo", kStages);
}

}  // namespace fort
