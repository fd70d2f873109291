/*
 * Pins down the order in which fort::sortCards arranges a bag and checks that fort::cardComesFirst
 * is fit to sort with. Short entries become bag items in bagOf, are sorted, and are compared as
 * text from describe. Materials come before heroes, then the higher last digit of the card id,
 * then the higher skill level, then the higher id; skill experience decides only between copies of
 * one card.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fort/card/CardOrder.h"
#include "CardFixtures.h"

namespace {

using card_fixtures::card;
using fort::BagItemInfo;

struct Entry {
    int cardid;
    int skilllevel;
    int skillexp;
};

struct OrderCase {
    const char* name;
    std::vector<Entry> in;
    std::vector<Entry> sorted;
};

std::vector<BagItemInfo> bagOf(const std::vector<Entry>& entries) {
    std::vector<BagItemInfo> bag;
    int bagid = 1;
    for (const Entry& e : entries) {
        bag.push_back(card(bagid++, e.cardid, 0, e.skilllevel, e.skillexp));
    }
    return bag;
}

// The text leaves out bagid: bagOf numbers the expected list from 1 in its own order, so a
// correctly sorted bag would still differ from it in those ids.
std::string describe(const std::vector<BagItemInfo>& bag) {
    std::string text;
    for (const BagItemInfo& c : bag) {
        text += std::to_string(c.cardid) + "/" + std::to_string(c.skilllevel) + "/" + std::to_string(c.skillexp) + " ";
    }
    return text;
}

class CardOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(CardOrder, SortsTheBag) {
    std::vector<BagItemInfo> bag = bagOf(GetParam().in);
    fort::sortCards(bag);
    EXPECT_EQ(describe(bag), describe(bagOf(GetParam().sorted)));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardOrder,
    testing::Values(
        OrderCase{"MaterialFirstThenColourThenId",
                  {{100013, 0, 0}, {100015, 0, 0}, {200001, 0, 0}, {200007, 0, 0}, {100025, 0, 0}},
                  {{200007, 0, 0}, {200001, 0, 0}, {100025, 0, 0}, {100015, 0, 0}, {100013, 0, 0}}},
        OrderCase{"SameCardBySkillLevelThenSkillExp",
                  {{100014, 3, 9}, {100014, 5, 0}, {100014, 3, 2}, {100014, 3, 7}},
                  {{100014, 5, 0}, {100014, 3, 9}, {100014, 3, 7}, {100014, 3, 2}}},
        OrderCase{"ColourBeatsSkillLevel", {{100023, 9, 0}, {100014, 0, 0}}, {{100014, 0, 0}, {100023, 9, 0}}},
        OrderCase{"SkillLevelBeatsIdWithinAColour", {{100024, 0, 0}, {100014, 2, 0}}, {{100014, 2, 0}, {100024, 0, 0}}},
        OrderCase{"SkillExpDoesNotOrderDifferentCards",
                  {{100014, 1, 90}, {100024, 1, 0}},
                  {{100024, 1, 0}, {100014, 1, 90}}},
        OrderCase{"MaterialBeatsEveryHeroColour", {{100019, 9, 0}, {200001, 0, 0}}, {{200001, 0, 0}, {100019, 9, 0}}},
        OrderCase{"SameMaterialBySkillLevel", {{200003, 0, 0}, {200003, 2, 0}}, {{200003, 2, 0}, {200003, 0, 0}}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// std::sort needs a strict weak order, or it may read past the bag.
TEST(CardOrder, IsAStrictWeakOrder) {
    // Two copies of 100011 differ only in experience, and 100021 shares their colour and level. A
    // key that counts for some pairs but not for others is the usual way to break transitivity, so
    // such cards must meet in one triple. Ids like 99 and -13 lie outside the hero and material
    // ranges.
    const std::vector<BagItemInfo> cards = bagOf({{100011, 0, 0}, {100011, 0, 5}, {100011, 2, 0}, {100021, 0, 0},
                                                  {100021, 2, 3}, {100015, 1, 0}, {200001, 0, 0}, {200001, 1, 0},
                                                  {200009, 0, 0}, {300001, 0, 0}, {99, 4, 0}, {-13, 0, 0}});
    const auto less = fort::cardComesFirst;
    const auto equivalent = [&](const BagItemInfo& a, const BagItemInfo& b) { return !less(a, b) && !less(b, a); };
    for (const BagItemInfo& a : cards) {
        EXPECT_FALSE(less(a, a));
        for (const BagItemInfo& b : cards) {
            if (less(a, b)) {
                EXPECT_FALSE(less(b, a));
            }
            for (const BagItemInfo& c : cards) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << describe({a, b, c});
                }
                // Ties must carry over as well: if a ties with b and b with c, then a and c may
                // not be ordered, or the sorted result would depend on which pairs were compared.
                if (equivalent(a, b) && equivalent(b, c)) {
                    EXPECT_TRUE(equivalent(a, c)) << describe({a, b, c});
                }
            }
        }
    }
}

}  // namespace
