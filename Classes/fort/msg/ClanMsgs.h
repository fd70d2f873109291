#pragma once

#include <json/forwards.h>

namespace fort {

class LogicInfo;

// The server's clan messages, applied to the clan state (ClanMsgs.cpp adds
// them to the handler table). Texts stay as received.
namespace ClanMsgs {

void onBaseClanInfo(LogicInfo& state, const Json::Value& message);       // "baseclaninfo"
void onClanInfo(LogicInfo& state, const Json::Value& message);           // "claninfo"
void onClanUserInfo(LogicInfo& state, const Json::Value& message);       // "clanuserinfo"
void onOtherBaseClanInfo(LogicInfo& state, const Json::Value& message);  // "otherbaseclaninfo"
void onClanTopEnd(LogicInfo& state, const Json::Value& message);         // "clantopend"
void onClanChatInfo(LogicInfo& state, const Json::Value& message);       // "clantchatinfo"
void onClanChatInfoEnd(LogicInfo& state, const Json::Value& message);    // "clantchatinfoend"

}  // namespace ClanMsgs

}  // namespace fort
