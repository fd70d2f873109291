// Lists and counters of the player record: rankings, notices, mails, error
// texts, award and battle counters, gems, and the list end markers.
#include <json/value.h>

#include "engine/base/Log.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/state/LogicInfo.h"

namespace fort {

namespace {

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

// Each message appends one row in arrival order and tells no listener; the separate "rankok"
// message announces the list through onRankEnd.
void onRankUser(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "rankuserinfo");
    RankUserInfo row;
    row.uid = read.required("uid");
    row.curlevel = read.number("curlevel");
    row.cup = read.number("cup");
    // Places count from 1 (a last place of 0: never ranked before); a
    // negative one would make the change of place overflow what a row shows.
    row.currank = read.amount("currank");
    row.lastrank = read.amount("lastrank");
    row.uname = read.decodedText("uname");
    // One check after the last read decides for the whole row: a refused message adds nothing,
    // rather than a row with some fields filled in.
    if (read.refused()) {
        return;
    }
    state.m_rankList.push_back(row);
}

void onNotice(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "noticeinfo");
    state.m_notices.push_back(NoticeInfo{read.number("id"), read.text("info")});
}

// Overwrites seven separate counters and raises no notification, so a screen that shows them has
// to read them again by itself.
void onUserAward(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "useraward");
    state.m_loginDay = read.number("loginday");
    state.m_taskAward = read.number("task");
    state.m_dayAttack = read.number("dayattack");
    state.m_achievementAward = read.number("achievement");
    state.m_townhallAward = read.number("townhall");
    state.m_cupAward = read.number("cup");
    state.m_heroLevelAward = read.number("herolevel");
}

// The time is kept as the text that arrived; it is not turned into a number here.
void onMail(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "mail");
    state.m_mails.push_back(MailInfo{read.text("msg"), read.text("curtime")});
}

void onErrorText(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "msg2");
    state.m_errorTexts.push_back(Msg2{read.text("msg")});
}

void onBattleCounts(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "userattackinfo");
    state.m_attackNums = read.amount("attacknums");
    state.m_attackWin = read.amount("attackwin");
    state.m_defenceNums = read.amount("defencenums");
    state.m_defenceWin = read.amount("defencewin");
}

void onCheckIn(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "7dayinfo");
    state.m_checkInInfo = read.number("info");
}

// A refused message leaves the old number of gems in place and notifies nobody. Zero is a valid
// count: 0 is stored, -1 is refused.
void onGems(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "usergem");
    const int gems = read.required("gem");
    // The sign is judged only when the field itself was accepted, so one message is not refused
    // twice.
    if (!read.refused() && gems < 0) {
        read.refuse("a negative number of gems");
    }
    if (read.refused()) {
        return;
    }
    state.m_myInfo.gem = gems;
    // Raised after the new count is stored, so a listener that reads the gems on this call finds
    // the new value.
    notify(NotifyId::MoneyChanged);
}

// The message's content is ignored; its arrival alone says that the rows collected by onRankUser
// can be shown.
void onRankEnd(LogicInfo&, const Json::Value&) {
    notify(NotifyId::RankingArrived);
}

void onBattleLogEnd(LogicInfo&, const Json::Value&) {
    notify(NotifyId::BattleLogArrived);
}

// Changes no state: the four numbers are only written to the log.
void onTrophyOffer(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "atkcupinfo");
    engine::logInfo("%d %d %d %d", read.number("wincup0"), read.number("wincup1"), read.number("wincup2"),
                    read.number("losecup"));
}

}  // namespace

// The kind given here and the one each handler passes to its MsgReader are separate literals, so
// renaming a kind means changing both.
void addRecordMsgs(MsgHandlerTable& table) {
    table.add("rankuserinfo", onRankUser);
    table.add("noticeinfo", onNotice);
    table.add("useraward", onUserAward);
    table.add("mail", onMail);
    table.add("msg2", onErrorText);
    table.add("userattackinfo", onBattleCounts);
    table.add("7dayinfo", onCheckIn);
    table.add("usergem", onGems);
    table.add("rankok", onRankEnd);
    // Two kinds share this handler, so either one raises the BattleLogArrived notification.
    table.add("attacklogend", onBattleLogEnd);
    table.add("battlelogend", onBattleLogEnd);
    table.add("atkcupinfo", onTrophyOffer);
}

}  // namespace fort
