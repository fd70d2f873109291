#include <gtest/gtest.h>

#include <vector>

#include "CardFixtures.h"
#include "fort/state/UserBuildingInfo.h"

namespace {

using card_fixtures::card;
using card_fixtures::Cards;
using fort::BagItemInfo;

BagItemInfo levelled(BagItemInfo item, int curlevel, int skill2) {
    item.curlevel = curlevel;
    item.skill2 = skill2;
    return item;
}

// Slot 0: a card the catalogue lacks (100099, colour 9, sorts first) before
// a known one; slot 2: two known cards, 100013 first in card order; slot 4:
// only an unknown card; slot 6: a material card.
std::vector<BagItemInfo> slotBag() {
    return {levelled(card(11, 100099, 1, 7), 9, 999),      levelled(card(12, 100011, 1, 2), 5, 1000801),
            levelled(card(13, 100012, 3, 1), 3, 1000902),  levelled(card(14, 100013, 3, 4), 8, 1000703),
            levelled(card(15, 100029, 5, 0), 1, 5),        levelled(card(16, 200001, 7, 0), 0, 0),
            levelled(card(17, 100014, 0, 0), 2, 0)};
}

struct SlotAnswers {
    int slot;
    int soldierId, heroId, bagId, colour, level, skillLevel, skill2;
};

TEST(CardSlots, LookUpsTakeTheFirstEntryAndSkipCardsWithoutARowWhereTheyNeedOne) {
    Cards cards;
    for (const BagItemInfo& item : slotBag()) {
        cards.mgr.addItem(item);
        cards.mgr.addOtherItem(item);
    }
    const SlotAnswers cases[] = {
        {0, 30100, 100099, 11, 1, 5, 2, 999},      // rowless first entry: only the row-free look-ups see it
        {1, 0, 0, 0, 0, 0, 0, 0},                  // empty slot
        {2, 30300, 100013, 14, 3, 8, 4, 1000703},  // 100013 comes first in card order
        {4, 0, 100029, 15, 0, 0, 0, 5},            // only a rowless card
        {6, 0, 200001, 16, 1, 0, 0, 0},            // material card: it has a row, its soldierid is 0
        {-1, 0, 0, 0, 0, 0, 0, 0},
        {7, 0, 0, 0, 0, 0, 0, 0},
    };
    const fort::CardMgr& m = cards.mgr;
    for (const SlotAnswers& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(m.getSoldierID(c.slot), c.soldierId);
        EXPECT_EQ(m.getHeroID(c.slot), c.heroId);
        EXPECT_EQ(m.getBagID(c.slot), c.bagId);
        EXPECT_EQ(m.getSoldierColor(c.slot), c.colour);
        EXPECT_EQ(m.getSoldierLevel(c.slot), c.level);
        EXPECT_EQ(m.getSkillLevel(c.slot), c.skillLevel);
        EXPECT_EQ(m.getHeroSkill2(c.slot), c.skill2);
        // The same entries in the opponent's bag answer alike.
        EXPECT_EQ(m.getOtherSoldierID(c.slot), c.soldierId);
        EXPECT_EQ(m.getOtherHeroID(c.slot), c.heroId);
        EXPECT_EQ(m.getOtherBagID(c.slot), c.bagId);
        EXPECT_EQ(m.getOtherSoldierColor(c.slot), c.colour);
        EXPECT_EQ(m.getOtherSoldierLevel(c.slot), c.level);
        EXPECT_EQ(m.getOtherSkillLevel(c.slot), c.skillLevel);
    }
}

TEST(CardSlots, FixingTheSlotsTakesTheLastEntryOfEachSlot) {
    Cards cards;
    for (const BagItemInfo& item : slotBag()) {
        cards.mgr.addItem(item);
        cards.mgr.addOtherItem(item);
    }
    cards.mgr.addItem(card(18, 100016, 9));    // stations outside 1 to 7 fill no slot
    cards.mgr.addItem(card(19, 100016, -1));
    cards.mgr.fixMyHero();
    cards.mgr.fixOtherHero();
    const std::array<int, 7> expected = {100011, 0, 100012, 0, 100029, 0, 200001};
    EXPECT_EQ(cards.mgr.m_heroid, expected);
    EXPECT_EQ(cards.mgr.m_otherHeroid, expected);
    EXPECT_EQ(cards.mgr.getHeroID(2), 100013);  // while the look-ups answer with the first
}

TEST(CardSlots, OwnHeroesByTheirLevelZeroUnit) {
    Cards cards;
    cards.mgr.addItem(levelled(card(1, 100013, 2), 8, 3003));
    cards.mgr.addItem(levelled(card(2, 100011, 4), 6, 1001));
    cards.mgr.addItem(levelled(card(3, 100025, 5), 9, 5005));  // same unit as 100011, later slot
    const struct {
        int unit, skill2, colour, level;
    } cases[] = {{30100, 1001, 1, 6}, {30300, 3003, 3, 8}, {30200, 0, 0, 0}, {20201, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(cards.mgr.getHeroSkill2WithSoldierID(c.unit), c.skill2);
        EXPECT_EQ(cards.mgr.getColorWithSoldierID(c.unit), c.colour);
        EXPECT_EQ(cards.mgr.getLevelWithSoldierID(c.unit), c.level);
    }
}

TEST(CardBags, AddingKeepsHeroCopiesOfHeroCardsOnlyAndBothListsSorted) {
    Cards cards;
    int bagId = 0;
    for (const int id : {100013, 200001, 100015, 300001, 100025, 199999, 200000}) {
        cards.mgr.addItem(card(++bagId, id));
    }
    std::vector<int> bag;
    for (const BagItemInfo& c : cards.mgr.m_bag) {
        bag.push_back(c.cardid);
    }
    std::vector<int> heroes;
    for (const BagItemInfo& c : cards.mgr.m_heroCards) {
        heroes.push_back(c.cardid);
    }
    EXPECT_EQ(bag, std::vector<int>({200001, 200000, 199999, 100025, 100015, 100013, 300001}));
    EXPECT_EQ(heroes, std::vector<int>({199999, 100025, 100015, 100013}));
}

// A bag sent again (a second login's cards, a card the server answers with
// after a refusal) changes the cards it names instead of adding them twice.
TEST(CardBags, ACardSentAgainReplacesItsEntry) {
    Cards cards;
    cards.mgr.addItem(card(1, 100011));
    cards.mgr.addItem(card(2, 100012));
    BagItemInfo again = card(1, 100011, 3);
    again.maxlevel = 35;
    cards.mgr.addItem(again);
    ASSERT_EQ(cards.mgr.m_bag.size(), 2u);
    ASSERT_EQ(cards.mgr.m_heroCards.size(), 2u);
    EXPECT_EQ(cards.mgr.getBagItem(1)->maxlevel, 35);
    EXPECT_EQ(cards.mgr.getBagID(2), 1);  // station 3
    for (const BagItemInfo& copy : cards.mgr.m_heroCards) {
        EXPECT_EQ(copy.maxlevel, copy.bagid == 1 ? 35 : 0);
    }
    // Sent again as a card that is no hero: it leaves the hero cards.
    cards.mgr.addItem(card(2, 200001));
    EXPECT_EQ(cards.mgr.m_bag.size(), 2u);
    ASSERT_EQ(cards.mgr.m_heroCards.size(), 1u);
    EXPECT_EQ(cards.mgr.m_heroCards[0].bagid, 1);
    cards.mgr.addOtherItem(card(5, 100011));
    cards.mgr.addOtherItem(card(5, 100013));
    ASSERT_EQ(cards.mgr.m_otherBag.size(), 1u);
    EXPECT_EQ(cards.mgr.m_otherBag[0].cardid, 100013);
    // Removed from both own lists.
    cards.mgr.removeItem(1);
    EXPECT_EQ(cards.mgr.getBagItem(1), nullptr);
    EXPECT_TRUE(cards.mgr.m_heroCards.empty());
}

TEST(CardBags, LookUpsByBagId) {
    Cards cards;
    cards.mgr.addItem(levelled(card(5, 100011, 3, 2), 7, 0));
    cards.mgr.addItem(levelled(card(6, 100099, 0, 4), 1, 0));
    fort::CardMgr& m = cards.mgr;
    ASSERT_NE(m.getBagItem(5), nullptr);
    EXPECT_EQ(m.getBagItem(5)->cardid, 100011);
    EXPECT_EQ(m.getBagItem(8), nullptr);
    EXPECT_EQ(m.getHeroIdByBagId(6), 100099);
    EXPECT_EQ(m.getHeroIdByBagId(8), 0);
    EXPECT_EQ(m.getSoldierIdByBagId(5), 30107);
    EXPECT_EQ(m.getSoldierIdByBagId(6), 0);  // no row
    // A hero's unit levels are two digits: level 100 is not the next hero's level 0.
    for (const auto& [level, unit] : {std::pair{99, 30199}, std::pair{100, 0}, std::pair{-1, 0}}) {
        m.getBagItem(5)->curlevel = level;
        EXPECT_EQ(m.getSoldierIdByBagId(5), unit) << level;
    }
    m.getBagItem(5)->curlevel = 7;
    EXPECT_EQ(m.getSkillIdByBagId(5), 1000102);
    EXPECT_EQ(m.getSkillIdByBagId(6), 3);  // -1 for the missing row, plus the level
    EXPECT_EQ(m.getSkillIdByBagId(8), 0);
    m.addItem(card(7, 100099, 0, -2147483647 - 1));
    EXPECT_EQ(m.getSkillIdByBagId(7), 0);  // -1 plus the lowest level: beyond 32 bits, no skill
    EXPECT_TRUE(m.isCeFeng(5));
    EXPECT_FALSE(m.isCeFeng(6));
}

TEST(CardBags, HighestLevelsOfTheHeroCardsPlusOne) {
    Cards cards;
    EXPECT_EQ(cards.mgr.getCardMaxLevel(), 1);
    EXPECT_EQ(cards.mgr.getSkillMaxLevel(), 1);
    cards.mgr.addItem(levelled(card(1, 100011, 0, 3), 12, 0));
    cards.mgr.addItem(levelled(card(2, 100012, 0, 6), 4, 0));
    cards.mgr.addItem(levelled(card(3, 200001, 0, 9), 40, 0));  // not a hero card
    EXPECT_EQ(cards.mgr.getCardMaxLevel(), 13);
    EXPECT_EQ(cards.mgr.getSkillMaxLevel(), 7);
    cards.mgr.addItem(levelled(card(4, 100013, 0, 2147483647), 2147483647, 0));
    EXPECT_EQ(cards.mgr.getCardMaxLevel(), 2147483647);
    EXPECT_EQ(cards.mgr.getSkillMaxLevel(), 2147483647);
}

TEST(CardBags, StationAndEditsReachBothOwnLists) {
    Cards cards;
    cards.mgr.addItem(card(1, 100011));
    cards.mgr.addItem(card(2, 100012));
    cards.mgr.setBagPos(2, 4);
    cards.mgr.setBagPos(9, 4);  // unknown: nothing
    EXPECT_EQ(cards.mgr.getBagItem(2)->station, 4);
    EXPECT_EQ(cards.mgr.m_heroCards[0].station, 4);  // 100012 sorts first
    EXPECT_EQ(cards.mgr.getBagID(3), 2);

    BagItemInfo& copy = cards.mgr.m_heroCards[0];
    copy.exp = 70;
    copy.curlevel = 3;
    copy.curhp = 44;
    copy.skilllevel = 2;
    copy.skill2 = 1000902;
    cards.mgr.updataToItem(2);
    const BagItemInfo& owned = *cards.mgr.getBagItem(2);
    EXPECT_EQ(owned.exp, 70);
    EXPECT_EQ(owned.curlevel, 3);  // the whole entry, so the lists cannot drift
    EXPECT_EQ(owned.curhp, 44);
    EXPECT_EQ(owned.skilllevel, 2);
    EXPECT_EQ(owned.skill2, 1000902);
    cards.mgr.updataToItem(9);  // unknown: nothing
    EXPECT_EQ(cards.mgr.m_bag.size(), 2u);
}

}  // namespace

namespace {

fort::UserBuildingInfo building(int bid, int stationIndex) {
    fort::UserBuildingInfo record;
    record.bid = bid;
    record.stationIndex = stationIndex;
    return record;
}

TEST(HeroTowers, LevelsOfTheTowersBySlot) {
    Cards cards;
    const struct {
        int bid, stationIndex;
    } buildings[] = {{30703, 0}, {30705, 6}, {30709, -1}, {30708, 7}, {30608, 2}, {30702, 3}};
    for (const auto& b : buildings) {
        cards.mgr.onBuilding(building(b.bid, b.stationIndex));
        cards.mgr.onOtherBuilding(building(b.bid, b.stationIndex));
    }
    const std::array<int, 7> expected = {3, 0, 0, 2, 0, 0, 5};
    EXPECT_EQ(cards.mgr.m_towerLevels, expected);
    EXPECT_EQ(cards.mgr.m_otherTowerLevels, expected);
    cards.mgr.onHome();
    EXPECT_EQ(cards.mgr.m_towerLevels, (std::array<int, 7>{}));
    EXPECT_EQ(cards.mgr.m_otherTowerLevels, expected);
    cards.mgr.onInitOther();
    EXPECT_EQ(cards.mgr.m_otherTowerLevels, (std::array<int, 7>{}));
}

}  // namespace
