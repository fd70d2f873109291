// Hero cards, card bags and hero slots.
#include "fort/msg/CardMsgs.h"

#include <json/value.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "fort/card/CardMgr.h"
#include "fort/card/CardSkills.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"

namespace fort {

namespace CardMsgs {

namespace {

// A drawn card comes at full strength; any real full value is below this.
constexpr int kDrawnCardHp = 99999999;

// The server names a talent by its colour-1 row; the card's colour picks the row.
int talentOf(int sentSkill, int cardId) {
    // Added in 64 bits, then held to the limits of int. For example, 520 sent for card 1303 gives
    // 520 + 3 - 1 = 522.
    const std::int64_t talent = static_cast<std::int64_t>(sentSkill) + cardId % 10 - 1;
    return static_cast<int>(std::clamp<std::int64_t>(talent, INT_MIN, INT_MAX));
}

// indexed("heroid", 2) gives "heroid2". Callers take c_str() of the temporary, which is valid only
// until the end of the calling expression, so the pointer must not be kept.
std::string indexed(const char* key, int i) {
    return key + std::to_string(i);
}

// A card as "cardbaginfo" and "ocardbaginfo" send it.
std::optional<BagItemInfo> readBagCard(const Json::Value& message, const char* kind) {
    MsgReader read(message, kind);
    BagItemInfo card;
    card.bagid = read.required("id");
    card.cardid = read.required("heroid");
    card.station = read.number("station");
    card.exp = read.number("exp");
    card.skilllevel = read.number("skilllevel");
    card.skillexp = read.number("skillexp");
    // The value as sent is kept beside the shifted one because checkCardSkills takes both, the
    // shifted one inside the card.
    const int sentTalent = read.number("skill2");
    card.skill2 = talentOf(sentTalent, card.cardid);
    card.curlevel = read.number("curlevel");
    card.maxlevel = read.number("maxlevel");
    card.curhp = read.number("curhp");
    card.lasttime_hp = read.number("lasttime_hp");
    // Asked once after all fields are read and before checkCardSkills, so that the skill check
    // sees only a card with its required ids.
    if (read.refused()) {
        return std::nullopt;
    }
    checkCardSkills(card, sentTalent, kind);
    return card;
}

// A drawn or awarded card: in no slot, level and experience 0, full hit points.
std::optional<BagItemInfo> readNewCard(MsgReader& read, const char* bagKey, const char* cardKey,
                                       const char* skillKey) {
    // The reader belongs to the caller, so onRandomHeroCard3 can take three cards through one
    // reader and judge the message as a whole.
    BagItemInfo card;
    card.bagid = read.required(bagKey);
    card.cardid = read.required(cardKey);
    const int sentTalent = read.number(skillKey);
    card.skill2 = talentOf(sentTalent, card.cardid);
    card.maxlevel = read.number("maxlevel");
    card.curhp = kDrawnCardHp;
    if (read.refused()) {
        return std::nullopt;
    }
    checkCardSkills(card, sentTalent, read.kind());
    return card;
}

// The hit points the card regained since the server stored them. Returns
// whether that made it full.
bool regenerate(const CardMgr& cards, BagItemInfo& card) {
    const int regained = cards.countRecoverHP(card.cardid, card.curlevel, card.curhp, card.lasttime_hp);
    // Nothing regained leaves the card untouched and returns false, so the caller reports nothing.
    if (regained <= 0) {
        return false;
    }
    const int full = cards.getFullHP(card.cardid, card.curlevel);
    // With 2000 as the full value, 1800 + 300 is cut to 2000 and returns true, while 1800 + 100
    // gives 1900 and false. The 64-bit sum keeps a large gain from wrapping.
    if (static_cast<std::int64_t>(card.curhp) + regained >= full) {
        card.curhp = full;
        return true;
    }
    card.curhp += regained;
    return false;
}

// Serves the own and the opponent's slots alike, as both messages use the keys "heroid0" upwards.
void readSlots(MsgReader& read, std::array<int, CardMgr::kHeroSlots>& slots) {
    for (int slot = 0; slot < CardMgr::kHeroSlots; ++slot) {
        slots[static_cast<std::size_t>(slot)] = read.number(indexed("heroid", slot).c_str());
    }
}

void notify(int id) {
    NotifyListenerMgr::getSingleton().onNotify(id);
}

// A draw's answer came, whatever it says: the draw waits no longer.
void drawAnswered() {
    CardMgr& cards = CardMgr::getSingleton();
    // The count stops at 0, so an answer that no draw was waiting for cannot push it below and
    // hide a later draw.
    cards.m_drawsAwaited = std::max(cards.m_drawsAwaited - 1, 0);
}

}  // namespace

void onCardBagInfo(LogicInfo&, const Json::Value& message) {
    std::optional<BagItemInfo> card = readBagCard(message, "cardbaginfo");
    // A refused card is left out on its own; the other cards of the bag are separate messages and
    // are still taken.
    if (!card) {
        return;
    }
    CardMgr& cards = CardMgr::getSingleton();
    // Only a card that has just become full is reported to the server. The gain is applied before
    // putItem, so the bag receives the new hit points.
    if (regenerate(cards, *card)) {
        HttpClient::getSingleton().updateHeroHP(card->bagid, 0, card->curhp);
    }
    cards.putItem(*card);  // sorted at the bag's end
}

void onCardBagInfoEnd(LogicInfo& state, const Json::Value&) {
    CardMgr& cards = CardMgr::getSingleton();
    // The cards were put in unsorted, so one sort here replaces a sort for each card. It comes
    // before fixMyHero, which then works on the sorted lists.
    cards.sortItem();
    cards.sortHero();
    // The slots first, so that the screens told next and the heroes placed
    // at their towers follow the new ones.
    cards.fixMyHero();
    notify(NotifyId::CardBagArrived);
    state.onRefurbishTroophousingHero();
}

void onOtherCardBagInfo(LogicInfo&, const Json::Value& message) {
    std::optional<BagItemInfo> card = readBagCard(message, "ocardbaginfo");
    if (!card) {
        return;
    }
    CardMgr& cards = CardMgr::getSingleton();
    // The result is ignored, since an opponent's hit points are not reported to the server.
    regenerate(cards, *card);
    cards.putOtherItem(*card);  // sorted at the bag's end
}

void onOtherCardBagInfoEnd(LogicInfo&, const Json::Value&) {
    CardMgr& cards = CardMgr::getSingleton();
    // The same closing steps as for the own bag, sort and then slots, but with no notification.
    cards.sortOtherItem();
    cards.fixOtherHero();
}

void onHeroBaseInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "hero2baseinfo");
    CardMgr& cards = CardMgr::getSingleton();
    // Read once, so that all draw kinds count from the same moment.
    const int now = LogicInfo::nowSeconds();
    for (int i = 0; i < CardMgr::kDrawKinds; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        cards.m_cardnums[at] = read.number(indexed("cardnums", i).c_str());
        cards.m_cardLasttime[at] = read.number(("card" + std::to_string(i) + "_lasttime").c_str());
        cards.m_drawInfoTimes[at] = now;
    }
    readSlots(read, cards.m_heroid);
    cards.m_totalexp = read.number("totalexp");
    cards.m_hun = read.number("hun");
    // While a draw is awaited, this message is taken as its refusal, and each message settles one
    // draw: 2 awaited become 1. The notifications come after all the fields are stored, so that
    // listeners find the new numbers.
    if (cards.m_drawsAwaited > 0) {
        // The answer to a draw the server could not pay: what it holds.
        --cards.m_drawsAwaited;
        notify(NotifyId::MoneyChanged);
        notify(NotifyId::CardDrawRefused);
    }
}

void onOtherHeroBaseInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "ohero2baseinfo");
    readSlots(read, CardMgr::getSingleton().m_otherHeroid);
}

void onRandomHeroCard(LogicInfo&, const Json::Value& message) {
    // Called before anything is read, so that a refused message still ends the wait.
    drawAnswered();
    MsgReader read(message, "randomherocard");
    const std::optional<BagItemInfo> card = readNewCard(read, "bagid", "cardid", "skill2");
    if (!card) {
        return;
    }
    CardMgr& cards = CardMgr::getSingleton();
    // No end message sorts up after a draw, so this uses addItem where the bag messages use
    // putItem.
    cards.addItem(*card);
    cards.m_lastDrawnCards[0] = card->cardid;
    notify(NotifyId::CardDrawn);
}

void onRandomHeroCard3(LogicInfo&, const Json::Value& message) {
    drawAnswered();
    MsgReader read(message, "randomherocard3");
    // The cards are held here until the whole message has been read, so that a fault in the last
    // one cannot leave the first two in the bag.
    std::optional<BagItemInfo> drawn[CardMgr::kDrawKinds];
    for (int i = 0; i < CardMgr::kDrawKinds; ++i) {
        drawn[i] = readNewCard(read, indexed("bagid", i).c_str(), indexed("cardid", i).c_str(),
                               indexed("skill2-", i).c_str());
    }
    if (read.refused()) {
        return;  // all three or none
    }
    CardMgr& cards = CardMgr::getSingleton();
    for (int i = 0; i < CardMgr::kDrawKinds; ++i) {
        // Relies on the check above: readNewCard gives nullopt only when the reader is refused.
        cards.addItem(*drawn[i]);
        cards.m_lastDrawnCards[static_cast<std::size_t>(i)] = drawn[i]->cardid;
    }
    notify(NotifyId::CardDrawn);
}

void onAwardCard(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "getawardcard");
    // An award is no draw: the count of awaited draws, the last drawn cards and the draw
    // notification are all left alone.
    if (const std::optional<BagItemInfo> card = readNewCard(read, "bagid", "cardid", "skill2")) {
        CardMgr::getSingleton().addItem(*card);
    }
}

void onBagCardSkill(LogicInfo&, const Json::Value& message) {
    CardMgr& cards = CardMgr::getSingleton();
    // An answer came, whatever it says: the re-roll waits no longer.
    cards.m_rerollsAwaited = std::max(cards.m_rerollsAwaited - 1, 0);
    MsgReader read(message, "bagcardskill");
    const int bagId = read.required("bagid");
    const int skill = read.number("skill");
    if (read.refused()) {
        return;
    }
    // Looked up only for the check below. For a card that is not found the check is skipped.
    const BagItemInfo* const owned = cards.getBagItem(bagId);
    // The shifted talent is tested, not the value as sent: 520 for card 1303 is looked up as 522.
    // A sent 0 passes without a lookup.
    if (owned && skill != 0 && !isKnownTalent(talentOf(skill, owned->cardid))) {
        read.refuse("the talent " + std::to_string(talentOf(skill, owned->cardid)) + " names no skill row");
        read.refused();
        return;
    }
    // Both lists are searched and a match in either is updated, so a card held in both keeps the
    // same talent in each.
    for (std::vector<BagItemInfo>* list : {&cards.m_heroCards, &cards.m_bag}) {
        const auto found = std::find_if(list->begin(), list->end(),
                                        [bagId](const BagItemInfo& card) { return card.bagid == bagId; });
        if (found != list->end()) {
            found->skill2 = talentOf(skill, found->cardid);
        }
    }
    // Sent even if neither list holds the card, but not after a refusal, which returns earlier.
    notify(NotifyId::CardSkillChanged);
}

}  // namespace CardMsgs

// Ties each message name to its handler. The bag messages work in pairs, a card message and its
// "end" message, and the cards are sorted only by the latter, so both of a pair have to be
// registered.
void addCardMsgs(MsgHandlerTable& table) {
    table.add("cardbaginfo", CardMsgs::onCardBagInfo);
    table.add("cardbaginfoend", CardMsgs::onCardBagInfoEnd);
    table.add("ocardbaginfo", CardMsgs::onOtherCardBagInfo);
    table.add("ocardbaginfoend", CardMsgs::onOtherCardBagInfoEnd);
    table.add("hero2baseinfo", CardMsgs::onHeroBaseInfo);
    table.add("ohero2baseinfo", CardMsgs::onOtherHeroBaseInfo);
    table.add("randomherocard", CardMsgs::onRandomHeroCard);
    table.add("randomherocard3", CardMsgs::onRandomHeroCard3);
    table.add("getawardcard", CardMsgs::onAwardCard);
    table.add("bagcardskill", CardMsgs::onBagCardSkill);
}

}  // namespace fort
