/*
 * Loads small card tables from text into a card manager and checks what comes back: row fields,
 * price kinds, colour lists, unit ids, and the effect of a reload, a release and an init. A test
 * takes the nine-row table of the Cards fixture, loads its own text into a bare manager, or does
 * both. Every test builds its own manager, so rows changed in one never reach the next. Lookups
 * answer an unknown id with null or 0, so a pointer is tested or known to exist before it is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardFixtures.h"
#include "support/LogCapture.h"

namespace {

using card_fixtures::Cards;

TEST(CardCatalogue, ReadsEveryColumnOfARow) {
    Cards cards;
    const fort::CardInfo* const row = cards.mgr.getNode(100011);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "关羽");
    EXPECT_EQ(row->exp, 5);
    EXPECT_EQ(row->needexp, 100);
    EXPECT_EQ(row->soldierid, 30100);
    EXPECT_EQ(std::vector<int>({row->type0_per, row->type0_begin, row->type1_per, row->type1_begin, row->type2_per,
                                row->type2_begin}),
              std::vector<int>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(row->skill0, 1000100);
    EXPECT_EQ(row->cost, 10);
    EXPECT_EQ(cards.mgr.getNode(100099), nullptr);
}

TEST(CardCatalogue, PriceMoneyIsTheWholeCaseSensitiveWord) {
    Cards cards;
    const struct {
        int cardId;
        const char* cell;
        int costtype;
    } cases[] = {{100011, "Diamonds", 0}, {100012, "Gold", 1}, {100013, "Elixir", 2}, {100014, "gold", 3},
                 {100025, "hun", 3}};
    // Just the three exact spellings have their own value; "gold" in lower case and "hun" both
    // fall to 3.
    for (const auto& c : cases) {
        ASSERT_NE(cards.mgr.getNode(c.cardId), nullptr) << c.cell;
        EXPECT_EQ(cards.mgr.getNode(c.cardId)->costtype, c.costtype) << c.cell;
    }
}

TEST(CardCatalogue, FirstRowOfAnIdWinsAndAReloadOnlyAddsNewIds) {
    Cards cards;
    const fort::CardInfo* const held = cards.mgr.getNode(100011);
    EXPECT_EQ(held->soldierid, 30100);  // not the later copy's 99900
    const std::string update = "heroid,name,soldierid\n100012,changed,1\n100033,new,30300\n";
    // 100012 is already loaded, so "changed" and soldierid 1 are dropped; 100033 is new and is
    // added.
    cards.mgr.reloadFromMem(update.data(), update.size());
    EXPECT_EQ(cards.mgr.getNode(100012)->name, "张飞");
    EXPECT_EQ(cards.mgr.getNode(100033)->name, "new");
    EXPECT_EQ(cards.mgr.getNode(100011), held);  // rows stay in place
}

TEST(CardCatalogue, ColourListsHoldHeroCardsOfColoursOneToFourInFileOrder) {
    Cards cards;
    // A reference, so the checks after the reload see the rebuilt lists. Index is colour minus
    // one: 100013 ends in 3 and sits in lists[2]. Cards 100025 and 100016, of colours 5 and 6, are
    // in none.
    const auto& lists = cards.mgr.m_colourLists;
    EXPECT_EQ(lists[0], std::vector<int>({100011, 100011}));  // a repeated row is listed again
    EXPECT_EQ(lists[1], std::vector<int>({100012}));
    EXPECT_EQ(lists[2], std::vector<int>({100013}));
    EXPECT_EQ(lists[3], std::vector<int>({100014}));
    // A reload rebuilds them from the new file alone.
    const std::string update = "heroid\n100031\n";
    cards.mgr.reloadFromMem(update.data(), update.size());
    EXPECT_EQ(lists[0], std::vector<int>({100031}));
    EXPECT_TRUE(lists[1].empty());
}

TEST(CardCatalogue, UnitIdsOfCards) {
    Cards cards;
    // The unit id is the card's soldierid plus the level: 30100 + 5 = 30105.
    EXPECT_EQ(cards.mgr.getSoldierIDEx(100011, 5), 30105);
    EXPECT_EQ(cards.mgr.getSoldierIDEx(100099, 5), 0);
    EXPECT_EQ(cards.mgr.getSoldierIDEx(100011, 2147483647), 0);  // no unit id past 32 bits
    // The way back drops the level, the last two digits: 30107 belongs to unit type 30100. No card
    // has 30700, so 30799 gives 0.
    EXPECT_EQ(cards.mgr.getCardIdBySoldier(30107), 100011);      // the lowest of 100011 and 100025
    EXPECT_EQ(cards.mgr.getCardIdBySoldier(30200), 100012);
    EXPECT_EQ(cards.mgr.getCardIdBySoldier(30799), 0);

    // A table the server replaced may hold a soldierid near the top of int.
    fort::CardMgr top;
    const std::string text = "heroid,soldierid\n100011,2147483600\n";
    top.reloadFromMem(text.data(), text.size());
    // 2147483600 + 47 is exactly the largest int and still valid; one level more would overflow,
    // so the answer is 0.
    EXPECT_EQ(top.getSoldierIDEx(100011, 47), 2147483647);
    EXPECT_EQ(top.getSoldierIDEx(100011, 48), 0);
    EXPECT_EQ(top.getSoldierIDEx(100011, 99), 0);
}

TEST(CardCatalogue, RowsWithoutAnIdAreSkippedAndMissingColumnsLogged) {
    // The capture has to exist before the load, because the messages are written while the text is
    // parsed.
    testing_support::LogCapture log;
    fort::CardMgr mgr;
    // Rows are counted from 1 below the header, so ",b" is row 2. The blank line after it does not
    // stop the load, and 100012 still comes in.
    const std::string text = "heroid,name\n100011,a\n,b\n\n100012,c\n";
    mgr.reloadFromMem(text.data(), text.size());
    EXPECT_NE(mgr.getNode(100011), nullptr);
    EXPECT_NE(mgr.getNode(100012), nullptr);
    EXPECT_EQ(mgr.getNode(0), nullptr);
    EXPECT_TRUE(log.contains("row 2 has no heroid")) << log.text();
    EXPECT_TRUE(log.contains("no column \"soldierid\"")) << log.text();
    EXPECT_EQ(mgr.getNode(100011)->soldierid, 0);
}

TEST(CardCatalogue, ReleaseForgetsTheRowsAndTheRowOnShow) {
    Cards cards;
    // m_infoCard points at one of the manager's rows, so release has to clear it along with them
    // or it would dangle.
    cards.mgr.m_infoCard = cards.mgr.getNode(100011);
    cards.mgr.release();
    EXPECT_EQ(cards.mgr.getNode(100011), nullptr);
    EXPECT_EQ(cards.mgr.m_infoCard, nullptr);
    EXPECT_TRUE(cards.mgr.m_colourLists[0].empty());
}

TEST(CardCatalogue, InitZeroesDrawValuesAndOwnSlots) {
    Cards cards;
    // Non-zero values first, so that the zeroes below can come from init alone.
    cards.mgr.m_cardnums = {1, 2, 3};
    cards.mgr.m_cardLasttime = {4, 5, 6};
    cards.mgr.m_heroid = {1, 2, 3, 4, 5, 6, 7};
    cards.mgr.m_otherHeroid = {1, 2, 3, 4, 5, 6, 7};
    cards.mgr.init();
    EXPECT_EQ(cards.mgr.m_cardnums, (std::array<int, 3>{}));
    EXPECT_EQ(cards.mgr.m_cardLasttime, (std::array<int, 3>{}));
    EXPECT_EQ(cards.mgr.m_heroid, (std::array<int, 7>{}));
    // The opponent's slots are not part of init and keep their values.
    EXPECT_EQ(cards.mgr.m_otherHeroid[6], 7);
    EXPECT_EQ(cards.mgr.m_shopCardId, -1);
}

}  // namespace
