#pragma once

#include <json/forwards.h>

namespace fort {

class LogicInfo;
struct ChatInfo;
struct Clan;
struct ClanMember;

// The server's clan messages, applied to the clan state. Each takes one
// message object; missing fields read as 0 or as the empty text, and texts
// stay as received.
namespace ClanMessages {

Clan readClan(const Json::Value& message);        // the nine fields of "claninfo"
Clan readRankedClan(const Json::Value& message);  // "otherbaseclaninfo": id, name, trophies, members
ClanMember readMember(const Json::Value& message);
ChatInfo readChatLine(const Json::Value& message);

void onBaseClanInfo(LogicInfo& state, const Json::Value& message);       // "baseclaninfo"
void onClanInfo(LogicInfo& state, const Json::Value& message);           // "claninfo"
void onClanUserInfo(LogicInfo& state, const Json::Value& message);       // "clanuserinfo"
void onOtherBaseClanInfo(LogicInfo& state, const Json::Value& message);  // "otherbaseclaninfo"
void onClanTopEnd(LogicInfo& state, const Json::Value& message);         // "clantopend"
void onClanChatInfo(LogicInfo& state, const Json::Value& message);       // "clantchatinfo"
void onClanChatInfoEnd(LogicInfo& state, const Json::Value& message);    // "clantchatinfoend"

}  // namespace ClanMessages

}  // namespace fort
