#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "fort/card/BagItemInfo.h"
#include "fort/card/CardInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

struct UserBuildingInfo;

// The hero-card service: the catalogue "herocard.csv", the own and the
// opponent's card bags kept in card order (CardOrder.h), the seven hero slots
// of each side, the card-draw values, the stored-experience pool and the
// levels of the hero towers. It answers what the map scene, the player state
// and the hero screens ask about cards, and holds the hit-point regeneration
// and skill-experience rules that work on the bag entries.
//
// A hero slot s (0 to 6) holds the bag entry whose station is s + 1. Look-ups
// by slot or bag id answer from the first matching entry in bag order. Main
// thread only.
class CardMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "herocard.csv";
    static constexpr int kHeroSlots = 7;
    static constexpr int kDrawKinds = 3;
    static constexpr int kColourLists = 4;
    static constexpr int kFeeders = 5;
    static constexpr int kLevelsPerHero = 100;  // curlevel 0 to 99

    // Built on first use with "herocard.csv" loaded; destroyed at exit. A
    // table in a ScopedTable answers in its place.
    static CardMgr& getSingleton();

    // An empty manager (tests fill the catalogue with reloadFromMem).
    CardMgr();
    ~CardMgr() override;

    // Zeroes the draw counters, the last-draw times and the own slot card ids.
    void init();
    // Empties the catalogue and the colour lists and frees the parsed text.
    void release();
    // The per-frame hook; nothing to do.
    void onIdle(float elapsed);

    // ----- catalogue ---------------------------------------------------------
    // The row of the card id, or null. Rows stay in place until release.
    const CardInfo* getNode(int cardId) const;
    // soldierid + level; 0 for an unknown card, a level outside 0 to 99 or
    // a sum beyond int.
    int getSoldierIDEx(int cardId, int level) const;
    // The lowest card id whose soldierid is the unit id rounded down to a
    // multiple of 100; 0 when none.
    int getCardIdBySoldier(int unitId) const;

    // ----- look-ups by hero slot (0 when nothing qualifies) ------------------
    // Those marked "row" skip entries whose card the catalogue lacks.
    int getSoldierID(int slot) const;     // row: the card's soldierid
    int getHeroID(int slot) const;        // the card id
    int getBagID(int slot) const;         // the bag id
    int getSoldierColor(int slot) const;  // row: card id % 10
    int getSoldierLevel(int slot) const;  // row: curlevel
    int getSkillLevel(int slot) const;    // row: skilllevel
    int getHeroSkill2(int slot) const;    // skill2
    int getOtherSoldierID(int slot) const;
    int getOtherHeroID(int slot) const;
    int getOtherBagID(int slot) const;
    int getOtherSoldierColor(int slot) const;
    int getOtherSoldierLevel(int slot) const;
    int getOtherSkillLevel(int slot) const;

    // The talent, colour and level of the first own slot whose hero has the
    // level-0 unit id; 0 when none does.
    int getHeroSkill2WithSoldierID(int unitBaseId) const;
    int getColorWithSoldierID(int unitBaseId) const;
    int getLevelWithSoldierID(int unitBaseId) const;

    // ----- look-ups by bag id (own bag) ---------------------------------------
    // The entry itself, or null; valid until the bag changes.
    BagItemInfo* getBagItem(int bagId);
    int getHeroIdByBagId(int bagId) const;
    // soldierid + curlevel; 0 when the bag or the catalogue lacks the card,
    // or its level is outside 0 to 99.
    int getSoldierIdByBagId(int bagId) const;
    // skill0 (-1 for a card the catalogue lacks) + skilllevel; 0 when the
    // bag lacks the entry.
    int getSkillIdByBagId(int bagId) const;
    // The entry stands in one of the seven slots.
    bool isCeFeng(int bagId) const;

    // The highest curlevel (skilllevel) of the own hero cards plus one; 1 when
    // there are none.
    int getCardMaxLevel() const;
    int getSkillMaxLevel() const;

    // ----- changes -----------------------------------------------------------
    // Puts a card into the own bag (and a copy into the hero cards when the
    // card id is at most 199999) and re-sorts. A card whose bag id is there
    // already replaces that entry: a bag sent again changes cards, it does not
    // add them twice.
    void addItem(BagItemInfo card);
    void addOtherItem(BagItemInfo card);
    // The same without the sort, for a bag that arrives card by card: its
    // end sorts it once (sortItem and sortHero, sortOtherItem), as a sort
    // after every card of a large bag would cost seconds.
    void putItem(BagItemInfo card);
    void putOtherItem(BagItemInfo card);
    // The card leaves the own bag and the hero cards (every entry of the bag id).
    void removeItem(int bagId);
    void sortItem();
    void sortHero();
    void sortOtherItem();
    // Sets the station of the entry in the own bag and of its hero-card copy.
    void setBagPos(int bagId, int station);
    // Writes the hero-card copy the hero screens edited back into the bag.
    void updataToItem(int bagId);
    // Rebuild the slot card ids from the stations: the last entry of a slot wins.
    void fixMyHero();
    void fixOtherHero();
    // A hero tower (type 307) with a slot index stores its level for that slot.
    void onBuilding(const UserBuildingInfo& building);
    void onOtherBuilding(const UserBuildingInfo& building);
    // The own (opponent's) tower levels return to 0.
    void onHome();
    void onInitOther();

    // ----- hit points (CardMgrHeroHP.cpp) ------------------------------------
    // "Hitpoints" of unit soldierid + level; 0 when the card or unit is unknown.
    int getFullHP(int cardId, int level) const;
    // The entry's curhp reaches the Hitpoints of the card's level-0 unit.
    bool isFullHP(int bagId) const;
    bool isOtherFullHP(int bagId) const;
    // Set curhp of the own card (every entry with the bag id, and their
    // hero-card copies, so the two lists never disagree).
    void setFullHP(int bagId, int hp);
    void chgHeroHP(int bagId, int hp);
    // The tier seconds of the own card's level; 0 without entry or tier.
    int countRecoverHPTime(int bagId) const;
    // Seconds the own card still needs to be full; 0 when unknown or full.
    int countFullHPTime(int bagId) const;
    int countFullHPTimeEx(int cardId, int level, int currentHp) const;
    // Hit points regained over the elapsed seconds, 0 to the full hit points.
    int countRecoverHP(int cardId, int level, int currentHp, int elapsedSeconds) const;
    // The hero tower's recovery: total = 10 x tier seconds, step = total -
    // seconds to full; returns the seconds to full.
    int getRecoverHPInfo(int bagId, int& step, int& total) const;

    // ----- skill experience (CardMgrHeroHP.cpp) ------------------------------
    int getSkillLevelUpNeedExp(int cardId, int level) const;
    int getTotalSkillExp(int cardId, int skillLevel, int skillExp) const;
    // Returns 1.
    int countSkillLevel(int cardId, int& level, int& leftover, int totalExp) const;
    // Previews feeding up to five cards (bag ids above 0) to the target's
    // skill; 1, or 0 with every output 0 when the target is not in the bag.
    int countUpSkillInfo(int& level, int& exp, int& gained, int targetBagId,
                         const std::array<int, kFeeders>& feederBagIds) const;

    // ----- state -------------------------------------------------------------
    std::array<int, kDrawKinds> m_cardnums{};      // draw counters, as sent
    std::array<int, kDrawKinds> m_cardLasttime{};  // last-draw times, as sent
    std::array<int, kDrawKinds> m_drawInfoTimes{};  // local seconds when they arrived
    std::array<int, kHeroSlots> m_heroid{};       // own card id per slot, 0 for none
    std::array<int, kHeroSlots> m_otherHeroid{};  // the opponent's
    std::array<int, kDrawKinds> m_lastDrawnCards{};
    std::vector<BagItemInfo> m_bag;        // the own bag, in card order
    std::vector<BagItemInfo> m_heroCards;  // copies of the own hero cards (ids up to 199999)
    int m_totalexp = 0;                    // the stored-experience pool
    int m_hun = 0;                         // merit, the money of costtype 3
    std::vector<BagItemInfo> m_otherBag;   // the opponent's bag, in card order
    std::array<int, kHeroSlots> m_otherTowerLevels{};
    std::array<int, kHeroSlots> m_towerLevels{};
    // Hero cards 100000 to 199999 of colour 1 to 4, in file order.
    std::array<std::vector<int>, kColourLists> m_colourLists;
    const CardInfo* m_infoCard = nullptr;  // the hero information dialog's row; not owned
    // Skill re-rolls sent and not yet answered ("bagcardskill"); none at login.
    int m_rerollsAwaited = 0;
    // Card draws sent and not yet answered: a "hero2baseinfo" that comes
    // while one waits is its refusal. None at login.
    int m_drawsAwaited = 0;
    int m_shopCardId = -1;                 // the hero shop's pick, -1 until one

protected:
    // The first row of a card id wins, also over rows of an earlier load.
    void onLoadEnd() override;

private:
    const BagItemInfo* stationed(const std::vector<BagItemInfo>& bag, int slot, bool needsRow) const;
    const BagItemInfo* findOwn(int bagId) const;
    const BagItemInfo* findIn(const std::vector<BagItemInfo>& bag, int bagId) const;
    bool isFullIn(const std::vector<BagItemInfo>& bag, int bagId) const;
    void setOwnHp(int bagId, int hp);
    int soldierOf(const BagItemInfo* card) const;

    std::map<int, CardInfo> m_cards;
};

}  // namespace fort
