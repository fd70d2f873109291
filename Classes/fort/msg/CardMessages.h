#pragma once

#include <json/forwards.h>

namespace fort {

class LogicInfo;
struct BagItemInfo;

// The server's card messages, applied to the card manager. Each takes one
// message object; missing fields read as 0.
namespace CardMessages {

// A card as "cardbaginfo" and "ocardbaginfo" send it; its talent is stored as
// the sent value + card id % 10 - 1.
BagItemInfo readBagCard(const Json::Value& message);
// A drawn or awarded card: in no slot, level and experience 0, full hit points.
BagItemInfo readNewCard(const Json::Value& message, const char* bagKey, const char* cardKey, const char* skillKey);

void onCardBagInfo(LogicInfo& state, const Json::Value& message);       // "cardbaginfo"
void onCardBagInfoEnd(LogicInfo& state, const Json::Value& message);    // "cardbaginfoend"
void onOtherCardBagInfo(LogicInfo& state, const Json::Value& message);  // "ocardbaginfo"
void onOtherCardBagInfoEnd(LogicInfo& state, const Json::Value& message);  // "ocardbaginfoend"
void onHeroBaseInfo(LogicInfo& state, const Json::Value& message);       // "hero2baseinfo"
void onOtherHeroBaseInfo(LogicInfo& state, const Json::Value& message);  // "ohero2baseinfo"
void onRandomHeroCard(LogicInfo& state, const Json::Value& message);     // "randomherocard"
void onRandomHeroCard3(LogicInfo& state, const Json::Value& message);    // "randomherocard3"
void onAwardCard(LogicInfo& state, const Json::Value& message);          // "getawardcard"
void onBagCardSkill(LogicInfo& state, const Json::Value& message);       // "bagcardskill"

}  // namespace CardMessages

}  // namespace fort
