// The bags: look-ups by slot and by bag id, and the changes.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/card/CardMgr.h"
#include "fort/card/CardOrder.h"

namespace fort {

namespace {

constexpr int kLastHeroCard = 199999;

// Bag is deduced with its constness, so a const bag yields a pointer to const and a plain one an
// entry that can be edited. The pointer goes stale when the vector grows, and after an erase or a
// sort it may name another card.
template <typename Bag>
auto* firstWithBagId(Bag& bag, int bagId) {
    const auto found =
        std::find_if(bag.begin(), bag.end(), [bagId](const BagItemInfo& card) { return card.bagid == bagId; });
    return found == bag.end() ? nullptr : &*found;
}

// A card sent again replaces the entry it was: a bag id names one card.
void putByBagId(std::vector<BagItemInfo>& bag, const BagItemInfo& card) {
    // The replacement takes the old entry's position, so its list may be out of card order until
    // the next sort.
    if (BagItemInfo* const held = firstWithBagId(bag, card.bagid)) {
        *held = card;
        return;
    }
    bag.push_back(card);
}

// Erases every entry of the bag id, not just the first, and keeps the order of the rest, so no
// sort is needed afterwards.
void dropByBagId(std::vector<BagItemInfo>& bag, int bagId) {
    bag.erase(std::remove_if(bag.begin(), bag.end(), [bagId](const BagItemInfo& card) { return card.bagid == bagId; }),
              bag.end());
}

void rebuildSlots(std::array<int, CardMgr::kHeroSlots>& slots, const std::vector<BagItemInfo>& bag) {
    // Clearing first makes a slot that no card claims read 0 instead of its former hero.
    slots.fill(0);
    for (const BagItemInfo& card : bag) {
        // Station 3 writes slots[2]. Station 0 and anything above 7 are skipped, which also keeps
        // the index within the array.
        if (card.station >= 1 && card.station <= CardMgr::kHeroSlots) {
            slots[static_cast<std::size_t>(card.station - 1)] = card.cardid;
        }
    }
}

}  // namespace

// The look-up behind all slot getters, for either bag. With needsRow an entry missing from the
// catalogue is passed over and a later entry of the same station may answer, so if two cards share
// a station, getHeroID() and getSoldierID() can speak of different ones.
const BagItemInfo* CardMgr::stationed(const std::vector<BagItemInfo>& bag, int slot, bool needsRow) const {
    if (slot < 0 || slot >= kHeroSlots) {
        return nullptr;  // slot -1 would otherwise find the cards in no slot
    }
    for (const BagItemInfo& card : bag) {
        if (card.station == slot + 1 && (!needsRow || getNode(card.cardid))) {
            return &card;
        }
    }
    return nullptr;
}

const BagItemInfo* CardMgr::findIn(const std::vector<BagItemInfo>& bag, int bagId) const {
    return firstWithBagId(bag, bagId);
}

const BagItemInfo* CardMgr::findOwn(int bagId) const {
    return findIn(m_bag, bagId);
}

// Takes null or an entry whose card is in the catalogue, because the row is used without a check.
// The callers meet this by asking stationed() with needsRow set.
int CardMgr::soldierOf(const BagItemInfo* card) const {
    return card ? getNode(card->cardid)->soldierid : 0;
}

int CardMgr::getSoldierID(int slot) const {
    return soldierOf(stationed(m_bag, slot, true));
}

// Needs no catalogue row: the id comes from the bag entry itself, so a card the catalogue lacks
// still answers here.
int CardMgr::getHeroID(int slot) const {
    const BagItemInfo* const card = stationed(m_bag, slot, false);
    return card ? card->cardid : 0;
}

int CardMgr::getBagID(int slot) const {
    const BagItemInfo* const card = stationed(m_bag, slot, false);
    return card ? card->bagid : 0;
}

int CardMgr::getSoldierColor(int slot) const {
    const BagItemInfo* const card = stationed(m_bag, slot, true);
    // The colour is the last digit of the card id, so 100013 gives 3; the row only decides whether
    // the entry qualifies.
    return card ? card->cardid % 10 : 0;
}

int CardMgr::getSoldierLevel(int slot) const {
    const BagItemInfo* const card = stationed(m_bag, slot, true);
    return card ? card->curlevel : 0;
}

int CardMgr::getSkillLevel(int slot) const {
    const BagItemInfo* const card = stationed(m_bag, slot, true);
    return card ? card->skilllevel : 0;
}

int CardMgr::getHeroSkill2(int slot) const {
    const BagItemInfo* const card = stationed(m_bag, slot, false);
    return card ? card->skill2 : 0;
}

// The opponent's getters follow the same rules as the own ones and differ only in reading
// m_otherBag.
int CardMgr::getOtherSoldierID(int slot) const {
    return soldierOf(stationed(m_otherBag, slot, true));
}

int CardMgr::getOtherHeroID(int slot) const {
    const BagItemInfo* const card = stationed(m_otherBag, slot, false);
    return card ? card->cardid : 0;
}

int CardMgr::getOtherBagID(int slot) const {
    const BagItemInfo* const card = stationed(m_otherBag, slot, false);
    return card ? card->bagid : 0;
}

int CardMgr::getOtherSoldierColor(int slot) const {
    const BagItemInfo* const card = stationed(m_otherBag, slot, true);
    return card ? card->cardid % 10 : 0;
}

int CardMgr::getOtherSoldierLevel(int slot) const {
    const BagItemInfo* const card = stationed(m_otherBag, slot, true);
    return card ? card->curlevel : 0;
}

int CardMgr::getOtherSkillLevel(int slot) const {
    const BagItemInfo* const card = stationed(m_otherBag, slot, true);
    return card ? card->skilllevel : 0;
}

// The id must be the level-0 unit as the catalogue stores it: for a hero with soldierid 5200,
// asking for 5207 finds nothing. When two slots hold the same hero, the lower slot answers.
int CardMgr::getHeroSkill2WithSoldierID(int unitBaseId) const {
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        if (getSoldierID(slot) == unitBaseId) {
            return getHeroSkill2(slot);
        }
    }
    return 0;
}

int CardMgr::getColorWithSoldierID(int unitBaseId) const {
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        if (getSoldierID(slot) == unitBaseId) {
            return getSoldierColor(slot);
        }
    }
    return 0;
}

int CardMgr::getLevelWithSoldierID(int unitBaseId) const {
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        if (getSoldierID(slot) == unitBaseId) {
            return getSoldierLevel(slot);
        }
    }
    return 0;
}

// Edits through this pointer reach m_bag only. The copy in m_heroCards stays as it was, and a
// later updataToItem() would overwrite them with that copy.
BagItemInfo* CardMgr::getBagItem(int bagId) {
    return firstWithBagId(m_bag, bagId);
}

int CardMgr::getHeroIdByBagId(int bagId) const {
    const BagItemInfo* const card = findOwn(bagId);
    return card ? card->cardid : 0;
}

int CardMgr::getSoldierIdByBagId(int bagId) const {
    const BagItemInfo* const card = findOwn(bagId);
    return card ? getSoldierIDEx(card->cardid, card->curlevel) : 0;
}

int CardMgr::getSkillIdByBagId(int bagId) const {
    const BagItemInfo* const card = findOwn(bagId);
    if (!card) {
        return 0;
    }
    const CardInfo* const row = getNode(card->cardid);
    // Added in 64 bits so that large numbers from the table or the server cannot overflow. A
    // skill0 of 4000 at skill level 3 gives 4003; without a row the sum starts at -1 and gives 2.
    const std::int64_t skillId = static_cast<std::int64_t>(row ? row->skill0 : -1) + card->skilllevel;
    return skillId < INT_MIN || skillId > INT_MAX ? 0 : static_cast<int>(skillId);  // no such skill
}

// Meaningful for bag ids other than 0, since getBagID() answers 0 for an empty slot and 0 would
// match it. Of several cards with one station, only the first in bag order counts as placed.
bool CardMgr::isCeFeng(int bagId) const {
    for (int slot = 0; slot < kHeroSlots; ++slot) {
        if (getBagID(slot) == bagId) {
            return true;
        }
    }
    return false;
}

int CardMgr::getCardMaxLevel() const {
    if (m_heroCards.empty()) {
        return 1;
    }
    // Starting from a real entry instead of 0 keeps the result right for whatever numbers the list
    // holds. Levels 4, 9 and 7 give 10.
    int highest = m_heroCards.front().curlevel;
    for (const BagItemInfo& card : m_heroCards) {
        highest = std::max(highest, card.curlevel);
    }
    // The largest int stays as it is, because adding one would overflow.
    return highest == INT_MAX ? INT_MAX : highest + 1;
}

int CardMgr::getSkillMaxLevel() const {
    if (m_heroCards.empty()) {
        return 1;
    }
    int highest = m_heroCards.front().skilllevel;
    for (const BagItemInfo& card : m_heroCards) {
        highest = std::max(highest, card.skilllevel);
    }
    return highest == INT_MAX ? INT_MAX : highest + 1;
}

// Sorting comes after both lists are updated. It moves entries, so pointers from getBagItem() must
// be fetched again.
void CardMgr::addItem(BagItemInfo card) {
    putItem(card);
    sortItem();
    sortHero();
}

void CardMgr::addOtherItem(BagItemInfo card) {
    putOtherItem(card);
    sortOtherItem();
}

void CardMgr::putItem(BagItemInfo card) {
    putByBagId(m_bag, card);
    // Keeps m_heroCards to the entries of m_bag with ids up to kLastHeroCard; putting a card into
    // one list alone would break that pairing.
    if (card.cardid <= kLastHeroCard) {
        putByBagId(m_heroCards, card);
    } else {
        dropByBagId(m_heroCards, card.bagid);  // sent again as a card that is no hero
    }
}

void CardMgr::putOtherItem(BagItemInfo card) {
    putByBagId(m_otherBag, card);
}

// m_heroid is not touched here, so a removed card that stood in a slot stays listed there until
// fixMyHero() runs.
void CardMgr::removeItem(int bagId) {
    dropByBagId(m_heroCards, bagId);
    dropByBagId(m_bag, bagId);
}

void CardMgr::sortItem() {
    sortCards(m_bag);
}

void CardMgr::sortHero() {
    sortCards(m_heroCards);
}

void CardMgr::sortOtherItem() {
    sortCards(m_otherBag);
}

// Writes the station into both lists, so a later updataToItem() does not bring the old one back.
// The slot ids in m_heroid follow only with fixMyHero(), and neither list is sorted again.
void CardMgr::setBagPos(int bagId, int station) {
    for (std::vector<BagItemInfo>* list : {&m_bag, &m_heroCards}) {
        if (BagItemInfo* const card = firstWithBagId(*list, bagId)) {
            card->station = station;
        }
    }
}

void CardMgr::updataToItem(int bagId) {
    // Both entries must exist: a card without a hero copy, or a copy without its bag entry, leaves
    // everything unchanged.
    BagItemInfo* const owned = firstWithBagId(m_bag, bagId);
    const BagItemInfo* const edited = firstWithBagId(m_heroCards, bagId);
    if (owned && edited) {
        // The whole entry: the hero screens also change the level and the
        // hit points of the copy, and the two must not drift apart.
        *owned = *edited;
    }
}

// Call this after stations or the bag change, as m_heroid is a derived copy that the other bag
// methods here do not update.
void CardMgr::fixMyHero() {
    rebuildSlots(m_heroid, m_bag);
}

void CardMgr::fixOtherHero() {
    rebuildSlots(m_otherHeroid, m_otherBag);
}

void CardMgr::onHome() {
    m_towerLevels.fill(0);
}

void CardMgr::onInitOther() {
    m_otherTowerLevels.fill(0);
}

}  // namespace fort
