#pragma once

#include <json/forwards.h>

namespace fort {

class LogicInfo;

// The server's card messages, applied to the card manager (CardMsgs.cpp adds
// them to the handler table). A card without its bag id or card id is refused.
namespace CardMsgs {

void onCardBagInfo(LogicInfo& state, const Json::Value& message);          // "cardbaginfo"
void onCardBagInfoEnd(LogicInfo& state, const Json::Value& message);       // "cardbaginfoend"
void onOtherCardBagInfo(LogicInfo& state, const Json::Value& message);     // "ocardbaginfo"
void onOtherCardBagInfoEnd(LogicInfo& state, const Json::Value& message);  // "ocardbaginfoend"
void onHeroBaseInfo(LogicInfo& state, const Json::Value& message);         // "hero2baseinfo"
void onOtherHeroBaseInfo(LogicInfo& state, const Json::Value& message);    // "ohero2baseinfo"
void onRandomHeroCard(LogicInfo& state, const Json::Value& message);       // "randomherocard"
void onRandomHeroCard3(LogicInfo& state, const Json::Value& message);      // "randomherocard3"
void onAwardCard(LogicInfo& state, const Json::Value& message);            // "getawardcard"
void onBagCardSkill(LogicInfo& state, const Json::Value& message);         // "bagcardskill"

}  // namespace CardMsgs

}  // namespace fort
