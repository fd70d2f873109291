// The card dialogs' rules as tables: the draws' gates, the promotion's price
// and gate, the re-roll's press and the skill upgrade's materials.
#include <gtest/gtest.h>

#include <vector>

#include "screens/hero/JingjieRules.h"
#include "screens/hero/LotteryRules.h"
#include "screens/hero/SkillCZRules.h"
#include "screens/hero/SkillUpRules.h"

namespace {

using lottery_rules::Gate;

TEST(LotteryRules, EachDrawGoesAheadAtItsPriceAndNotOneBelow) {
    struct Case {
        int kind, soul, gems;
        Gate gate;
    };
    const Case cases[] = {
        {1, 50, 0, Gate::Go},         {1, 49, 9999, Gate::TooLittleSoul}, {2, 0, 150, Gate::Go},
        {2, 9999, 149, Gate::TooFewGems}, {3, 0, 430, Gate::Go},         {3, 9999, 429, Gate::TooFewGems},
        {0, 9999, 9999, Gate::NoSuchDraw}, {4, 9999, 9999, Gate::NoSuchDraw},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lottery_rules::gate(c.kind, c.soul, c.gems), c.gate) << c.kind << " " << c.soul << " " << c.gems;
    }
    for (int kind = 1; kind <= 3; ++kind) {
        EXPECT_EQ(lottery_rules::drawKind(kind)->cardType, kind - 1);
    }
    EXPECT_EQ(lottery_rules::drawKind(3)->cards, 3);
}

TEST(JingjieRules, ThePriceGrowsWithTheCapAndTheColourAndIsPaidInFull) {
    struct Case {
        int maxlevel, colour, price;
    };
    const Case cases[] = {
        {20, 1, 150}, {20, 3, 450}, {35, 3, 900}, {50, 2, 900}, {34, 1, 150},
        {5, 2, 300},   // a cap below the first pays the first step, not nothing
        {20, 0, 0},    // no colour: no price, no promotion
        {20, 6, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jingjie_rules::price(c.maxlevel, c.colour), c.price) << c.maxlevel << " colour " << c.colour;
    }
    EXPECT_TRUE(jingjie_rules::canPay(900, 900));
    EXPECT_FALSE(jingjie_rules::canPay(899, 900));
    EXPECT_FALSE(jingjie_rules::canPay(5000, 0));
}

TEST(SkillCZRules, APressWaitsForTheLastAnswerThenThePriceThenTheCard) {
    using skill_cz_rules::Press;
    struct Case {
        int gems, awaited;
        bool card;
        Press press;
    };
    const Case cases[] = {
        {200, 0, true, Press::Reroll},   {199, 0, true, Press::TooFewGems}, {5000, 1, true, Press::Waiting},
        {199, 1, true, Press::Waiting},  {200, 0, false, Press::NoCard},    {199, 0, false, Press::TooFewGems},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skill_cz_rules::press(c.gems, c.awaited, c.card), c.press) << c.gems << " " << c.awaited;
    }
    EXPECT_TRUE(skill_cz_rules::offered(0));
    EXPECT_FALSE(skill_cz_rules::offered(2));
}

fort::BagItemInfo card(int bagid, int cardid) {
    fort::BagItemInfo made;
    made.bagid = bagid;
    made.cardid = cardid;
    return made;
}

TEST(SkillUpRules, TheStripOffersMaterialCardsThenFreeHeroCardsButNotTheCardItself) {
    const std::vector<fort::BagItemInfo> bag = {card(1, 200003), card(2, 200000), card(3, 100031), card(4, 100021),
                                                card(5, 100011), card(6, 300001)};
    const std::vector<fort::BagItemInfo> heroes = {card(3, 100031), card(4, 100021), card(5, 100011)};
    // Card 4 stands in a slot, card 5 is upgraded; 200000 is material as the card order treats it.
    EXPECT_EQ(skill_up_rules::candidates(bag, heroes, {4, 0, 0}, 5), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(skill_up_rules::candidates({}, {}, {}, 5), std::vector<int>{});
}

TEST(SkillUpRules, MaterialsStayInTheOrderChosenFiveAtMost) {
    using Toggle = skill_up_rules::Picks::Toggle;
    skill_up_rules::Picks picks;
    for (int bagId = 11; bagId <= 15; ++bagId) {
        EXPECT_EQ(picks.toggle(bagId), Toggle::Added);
    }
    EXPECT_EQ(picks.toggle(16), Toggle::Full);
    // The second taken out in the strip: the later ones move up, the fifth place is free.
    EXPECT_EQ(picks.toggle(12), Toggle::Removed);
    EXPECT_EQ(picks.bagIds(), (std::vector<int>{11, 13, 14, 15}));
    EXPECT_EQ(picks.toggle(16), Toggle::Added);
    EXPECT_EQ(picks.slots(), (std::array<int, 5>{11, 13, 14, 15, 16}));
    // Slot 4 pressed: the fifth moves into it.
    EXPECT_TRUE(picks.removeAt(3));
    EXPECT_FALSE(picks.removeAt(4));  // now empty
    EXPECT_EQ(picks.slots(), (std::array<int, 5>{11, 13, 14, 16, 0}));
    picks.keepOnly([](int bagId) { return bagId != 13; });
    EXPECT_EQ(picks.bagIds(), (std::vector<int>{11, 14, 16}));
}

}  // namespace
