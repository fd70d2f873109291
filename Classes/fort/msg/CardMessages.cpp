/*
 * Applies the server's card messages to the shared CardMgr. Cards from the bag messages first
 * regain the hit points due since the server stored them, then go into the own or the opponent's
 * bag. An end message closes each bag and fixes the hero slots, so it has to be handled after the
 * cards. Draws, awards and talent changes act on the same manager without an end message.
 */
#include "fort/msg/CardMessages.h"

#include <json/value.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/base/Clock.h"
#include "fort/card/CardMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/HttpClient.h"
#include "fort/util/Utils.h"

namespace fort {

namespace CardMessages {

namespace {

// A drawn card comes at full strength; any real full value is below this.
constexpr int kDrawnCardHp = 99999999;

// A value outside the range of int stops at its limit instead of wrapping: INT_MAX + 8 becomes
// INT_MAX.
int clamp32(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The server names a talent by its colour-1 row; the card's colour picks the row.
int talentOf(int sentSkill, int cardId) {
    // The last digit of the card id shifts the row: 301 sent for card 1204 gives 301 + 4 - 1 =
    // 304, while for card 1201 it stays 301.
    return clamp32(static_cast<std::int64_t>(sentSkill) + cardId % 10 - 1);
}

int field(const Json::Value& message, const char* key) {
    return getAsInt(message[key]);
}

// The hit points the card regained since the server stored them. Returns
// whether it is full now.
bool regenerate(const CardMgr& cards, BagItemInfo& card) {
    const int regained = cards.countRecoverHP(card.cardid, card.curlevel, card.curhp, card.lasttime_hp);
    // With nothing regained the answer is false whatever the hit points are, so onCardBagInfo
    // sends no update for such a card.
    if (regained <= 0) {
        return false;
    }
    const int full = cards.getFullHP(card.cardid, card.curlevel);
    // With 1000 as the full value, 900 + 250 is cut to 1000 and returns true, while 900 + 50 gives
    // 950 and false. The sum is made in 64 bits so that it cannot wrap.
    if (static_cast<std::int64_t>(card.curhp) + regained >= full) {
        card.curhp = full;
        return true;
    }
    card.curhp += regained;
    return false;
}

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

}  // namespace

BagItemInfo readBagCard(const Json::Value& message) {
    BagItemInfo card;
    card.bagid = field(message, "id");
    card.cardid = field(message, "heroid");
    card.station = field(message, "station");
    card.exp = field(message, "exp");
    card.skilllevel = field(message, "skilllevel");
    card.skillexp = field(message, "skillexp");
    // The talent depends on the card id, so cardid has to be read before it.
    card.skill2 = talentOf(field(message, "skill2"), card.cardid);
    card.curlevel = field(message, "curlevel");
    card.maxlevel = field(message, "maxlevel");
    card.curhp = field(message, "curhp");
    card.lasttime_hp = field(message, "lasttime_hp");
    return card;
}

// The keys are passed in because a single draw uses plain names and a triple draw numbered ones.
BagItemInfo readNewCard(const Json::Value& message, const char* bagKey, const char* cardKey, const char* skillKey) {
    BagItemInfo card;
    card.bagid = field(message, bagKey);
    card.cardid = field(message, cardKey);
    card.skill2 = talentOf(field(message, skillKey), card.cardid);
    card.maxlevel = field(message, "maxlevel");
    card.curhp = kDrawnCardHp;
    return card;
}

void onCardBagInfo(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    BagItemInfo card = readBagCard(message);
    // Only a card that has just become full is reported to the server; a partial gain is kept in
    // the bag alone.
    if (regenerate(cards, card)) {
        HttpClient::getSingleton().updateHeroHP(card.bagid, 0, card.curhp);
    }
    cards.addItem(card);
}

void onCardBagInfoEnd(LogicInfo&, const Json::Value&) {
    // The slots first, so that the screens told next show the new ones.
    CardMgr::getSingleton().fixMyHero();
    notify(NotifyId::CardBagArrived);
}

void onOtherCardBagInfo(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    BagItemInfo card = readBagCard(message);
    // The result is ignored: an opponent's gain is stored here but not reported to the server.
    regenerate(cards, card);
    cards.addOtherItem(card);
}

void onOtherCardBagInfoEnd(LogicInfo&, const Json::Value&) {
    CardMgr::getSingleton().fixOtherHero();
}

void onHeroBaseInfo(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    // One clock reading serves all draw kinds, so their times share the same starting moment.
    const int now = static_cast<int>(engine::wallTime().seconds);
    for (int i = 0; i < CardMgr::kDrawKinds; ++i) {
        const std::string n = std::to_string(i);
        cards.m_cardnums[static_cast<std::size_t>(i)] = field(message, ("cardnums" + n).c_str());
        cards.m_cardLasttime[static_cast<std::size_t>(i)] = field(message, ("card" + n + "_lasttime").c_str());
        cards.m_drawInfoTimes[static_cast<std::size_t>(i)] = now;
    }
    for (int slot = 0; slot < CardMgr::kHeroSlots; ++slot) {
        cards.m_heroid[static_cast<std::size_t>(slot)] = field(message, ("heroid" + std::to_string(slot)).c_str());
    }
    cards.m_totalexp = field(message, "totalexp");
    cards.m_hun = field(message, "hun");
}

void onOtherHeroBaseInfo(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    for (int slot = 0; slot < CardMgr::kHeroSlots; ++slot) {
        cards.m_otherHeroid[static_cast<std::size_t>(slot)] =
            field(message, ("heroid" + std::to_string(slot)).c_str());
    }
}

void onRandomHeroCard(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    const BagItemInfo card = readNewCard(message, "bagid", "cardid", "skill2");
    cards.addItem(card);
    cards.m_lastDrawnCards[0] = card.cardid;
    notify(NotifyId::CardDrawn);
}

void onRandomHeroCard3(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    for (int i = 0; i < CardMgr::kDrawKinds; ++i) {
        // For i = 2 the keys are "bagid2", "cardid2" and "skill2-2".
        const std::string n = std::to_string(i);
        const BagItemInfo card =
            readNewCard(message, ("bagid" + n).c_str(), ("cardid" + n).c_str(), ("skill2-" + n).c_str());
        cards.addItem(card);
        cards.m_lastDrawnCards[static_cast<std::size_t>(i)] = card.cardid;
    }
    // Sent once after the loop, so that listeners find all the drawn cards in place.
    notify(NotifyId::CardDrawn);
}

// An award is neither recorded in m_lastDrawnCards nor announced as a draw.
void onAwardCard(LogicInfo&, const Json::Value& message) {
    CardMgr::getSingleton().addItem(readNewCard(message, "bagid", "cardid", "skill2"));
}

void onBagCardSkill(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    const int bagId = field(message, "bagid");
    const int skill = field(message, "skill");
    // Both lists are searched, and the talent is worked out from the id of the card found there.
    // The notification follows even if no card matches.
    for (std::vector<BagItemInfo>* list : {&cards.m_heroCards, &cards.m_bag}) {
        const auto found = std::find_if(list->begin(), list->end(),
                                        [bagId](const BagItemInfo& card) { return card.bagid == bagId; });
        if (found != list->end()) {
            found->skill2 = talentOf(skill, found->cardid);
        }
    }
    notify(NotifyId::CardSkillChanged);
}

}  // namespace CardMessages

}  // namespace fort
