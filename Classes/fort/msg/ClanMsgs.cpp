// The clan state and the clan chat.
#include "fort/msg/ClanMsgs.h"

#include <json/value.h>

#include <climits>

#include "fort/clan/ChatLine.h"
#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/state/LogicInfo.h"

namespace fort {

namespace ClanMsgs {

namespace {

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

}  // namespace

void onBaseClanInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "baseclaninfo");
    // The numbers are read in statements of their own because arguments are evaluated in no fixed
    // order, and each read may add a note to the reader's log line.
    const int clanid = read.number("clanid");
    const int clanflag = read.number("clanflag");
    ClanMgr::getSingleton().setBaseClan(clanid, read.text("clanname"), clanflag);
}

// Only the clan id can refuse this message. The other fields are read leniently, so a clan with an
// unreadable cup is still applied, with cup 0 and a logged note.
void onClanInfo(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "claninfo");
    Clan clan;
    // Without an id it would pass for "no clan" and match the own clan id 0.
    clan.clanid = read.requiredIn("clanid", 1, INT_MAX);
    clan.clanname = read.text("clanname");
    clan.clantype = read.number("clantype");
    clan.mintrophies = read.number("mintrophies");
    clan.clanleader = read.number("clanleader");
    clan.cup = read.number("cup");
    clan.curnums = read.number("curnums");
    clan.maxnums = read.number("maxnums");
    clan.clanflag = read.number("clanflag");
    // Checked after the last read and before the clan state is touched: a refused message leaves
    // the old clan as it was, yet notes on its other fields are still logged.
    if (read.refused()) {
        return;
    }
    // A result of 0 means there is nothing to tell the listeners; any other value is the
    // notification id itself.
    if (const int id = ClanMgr::getSingleton().setClanInfo(clan, state.m_myInfo.uid)) {
        notify(id);
    }
}

void onClanUserInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "clanuserinfo");
    ClanMember member;
    member.uid = read.number("uid");
    member.uname = read.text("uname");
    member.rightcode = read.number("rightcode");
    member.curlevel = read.number("curlevel");
    member.cup = read.number("cup");
    ClanMgr::getSingleton().addMember(member);
}

// Adds one entry without a notification; "clantopend" announces the list once its entries are in.
void onOtherBaseClanInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "otherbaseclaninfo");
    Clan clan;
    clan.clanid = read.number("clanid");
    clan.clanname = read.text("clanname");
    clan.cup = read.number("cup");
    clan.curnums = read.number("curnums");
    clan.maxnums = read.number("maxnums");
    ClanMgr::getSingleton().addRankedClan(clan);
}

void onClanTopEnd(LogicInfo&, const Json::Value&) {
    notify(NotifyId::ClanListArrived);
}

void onClanChatInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "clantchatinfo");
    ChatInfo line;
    line.id = read.number("id");
    line.clanid = read.number("clanid");
    line.uid = read.number("uid");
    line.chat = read.text("chat");
    line.chattype = read.number("chattype");
    line.uname = read.text("uname");
    line.userlevel = read.number("userlevel");
    // Other players wrote it: bytes that are no text are not shown at all,
    // and a line longer than the chat's entry takes, or a name longer than
    // a name box takes, is cut.
    if (!chat_line::isWellFormed(line.chat)) {
        // If both texts are bad, the log names this reason, because the reader keeps the first
        // refusal.
        read.refuse("a chat line that is not UTF-8");
    }
    if (!chat_line::isWellFormed(line.uname)) {
        read.refuse("a chat line whose writer's name is not UTF-8");
    }
    // One check covers both texts, so a bad name drops the whole line and not just the name.
    if (read.refused()) {
        return;
    }
    // Cutting comes after the check, so it works on well-formed UTF-8, and before the line is
    // handed over, so the clan state receives the shortened texts.
    line.chat = chat_line::bounded(line.chat);
    line.uname = chat_line::boundedName(line.uname);
    ClanMgr::getSingleton().addOldChat(line);
    notify(NotifyId::ClanChatArrived);
}

void onClanChatInfoEnd(LogicInfo&, const Json::Value&) {
    notify(NotifyId::ClanChatArrived);
}

}  // namespace ClanMsgs

// The strings here decide which message reaches which handler; the kind given to each MsgReader
// only names the message in the log, so a renamed kind has to change in both places.
void addClanMsgs(MsgHandlerTable& table) {
    table.add("baseclaninfo", ClanMsgs::onBaseClanInfo);
    table.add("claninfo", ClanMsgs::onClanInfo);
    table.add("clanuserinfo", ClanMsgs::onClanUserInfo);
    table.add("otherbaseclaninfo", ClanMsgs::onOtherBaseClanInfo);
    table.add("clantopend", ClanMsgs::onClanTopEnd);
    table.add("clantchatinfo", ClanMsgs::onClanChatInfo);
    table.add("clantchatinfoend", ClanMsgs::onClanChatInfoEnd);
}

}  // namespace fort
