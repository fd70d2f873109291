#pragma once

#include <json/forwards.h>

namespace fort {

struct BagItemInfo;

// The server's card messages, applied to the card manager. Each takes one
// message object; missing fields read as 0.
namespace CardMessages {

// A card as "cardbaginfo" and "ocardbaginfo" send it; its talent is stored as
// the sent value + card id % 10 - 1.
BagItemInfo readBagCard(const Json::Value& message);
// A drawn or awarded card: in no slot, level and experience 0, full hit points.
BagItemInfo readNewCard(const Json::Value& message, const char* bagKey, const char* cardKey, const char* skillKey);

void onCardBagInfo(const Json::Value& message);       // "cardbaginfo"
void onCardBagInfoEnd(const Json::Value& message);    // "cardbaginfoend"
void onOtherCardBagInfo(const Json::Value& message);  // "ocardbaginfo"
void onOtherCardBagInfoEnd(const Json::Value& message);  // "ocardbaginfoend"
void onHeroBaseInfo(const Json::Value& message);       // "hero2baseinfo"
void onOtherHeroBaseInfo(const Json::Value& message);  // "ohero2baseinfo"
void onRandomHeroCard(const Json::Value& message);     // "randomherocard"
void onRandomHeroCard3(const Json::Value& message);    // "randomherocard3"
void onAwardCard(const Json::Value& message);          // "getawardcard"
void onBagCardSkill(const Json::Value& message);       // "bagcardskill"

}  // namespace CardMessages

}  // namespace fort
