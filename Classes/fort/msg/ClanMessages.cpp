/*
 * Turns clan message objects into Clan, ClanMember and ChatInfo values and applies them to the
 * ClanMgr singleton. The read functions only build a value from one message; the handlers pass it
 * on and, where listeners have to hear of it, send a notification afterwards. Ranked clans come
 * one per message and stay silent here until the end message, while chat lines notify one by one.
 */
#include "fort/msg/ClanMessages.h"

#include <json/value.h>

#include "fort/clan/ClanMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/ReplyMessages.h"
#include "fort/state/LogicInfo.h"
#include "fort/util/Utils.h"

namespace fort {

namespace ClanMessages {

namespace {

// Indexing a const Json::Value with an absent key gives a null value and adds nothing to the
// message, so a missing field reaches getAsInt as null.
int field(const Json::Value& message, const char* key) {
    return getAsInt(message[key]);
}

std::string text(const Json::Value& message, const char* key) {
    return messageText(message[key]);
}

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

}  // namespace

Clan readClan(const Json::Value& message) {
    Clan clan;
    clan.clanid = field(message, "clanid");
    clan.clanname = text(message, "clanname");
    clan.clantype = field(message, "clantype");
    clan.mintrophies = field(message, "mintrophies");
    clan.clanleader = field(message, "clanleader");
    clan.cup = field(message, "cup");
    clan.curnums = field(message, "curnums");
    clan.maxnums = field(message, "maxnums");
    clan.clanflag = field(message, "clanflag");
    return clan;
}

// A ranked entry carries less than a full clan: clantype, mintrophies, clanleader and clanflag
// keep what a fresh Clan holds.
Clan readRankedClan(const Json::Value& message) {
    Clan clan;
    clan.clanid = field(message, "clanid");
    clan.clanname = text(message, "clanname");
    clan.cup = field(message, "cup");
    clan.curnums = field(message, "curnums");
    clan.maxnums = field(message, "maxnums");
    return clan;
}

ClanMember readMember(const Json::Value& message) {
    ClanMember member;
    member.uid = field(message, "uid");
    member.uname = text(message, "uname");
    member.rightcode = field(message, "rightcode");
    member.curlevel = field(message, "curlevel");
    member.cup = field(message, "cup");
    return member;
}

ChatInfo readChatLine(const Json::Value& message) {
    ChatInfo line;
    line.id = field(message, "id");
    line.clanid = field(message, "clanid");
    line.uid = field(message, "uid");
    line.chat = text(message, "chat");
    line.chattype = field(message, "chattype");
    line.uname = text(message, "uname");
    line.userlevel = field(message, "userlevel");
    return line;
}

void onBaseClanInfo(LogicInfo&, const Json::Value& message) {
    ClanMgr::getSingleton().setBaseClan(field(message, "clanid"), text(message, "clanname"),
                                        field(message, "clanflag"));
}

void onClanInfo(LogicInfo& state, const Json::Value& message) {
    // The own uid goes along with the clan; the result is the notification to send, with 0 for
    // none.
    const int id = ClanMgr::getSingleton().setClanInfo(readClan(message), state.m_myInfo.uid);
    if (id != 0) {
        notify(id);
    }
}

void onClanUserInfo(LogicInfo&, const Json::Value& message) {
    ClanMgr::getSingleton().addMember(readMember(message));
}

void onOtherBaseClanInfo(LogicInfo&, const Json::Value& message) {
    ClanMgr::getSingleton().addRankedClan(readRankedClan(message));
}

void onClanTopEnd(LogicInfo&, const Json::Value&) {
    notify(NotifyId::ClanListArrived);
}

void onClanChatInfo(LogicInfo&, const Json::Value& message) {
    ClanMgr::getSingleton().addOldChat(readChatLine(message));
    // Sent after the line is stored, so a listener that reads the clan state finds it there.
    notify(NotifyId::ClanChatArrived);
}

// Repeats the notification of the single lines: three chat lines and their end notify four times.
void onClanChatInfoEnd(LogicInfo&, const Json::Value&) {
    notify(NotifyId::ClanChatArrived);
}

}  // namespace ClanMessages

}  // namespace fort
