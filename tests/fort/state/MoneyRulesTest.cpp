/*
 * Checks the money arithmetic as plain functions of integers, each test walking a table of inputs
 * and expected results. The tables cover gem exchange both ways, the gem price of time, the
 * opponent search price, balance changes and production, and they include zero, negative and
 * INT_MAX inputs because results have to stay within an int.
 */
#include <gtest/gtest.h>

#include <climits>

#include "fort/state/MoneyRules.h"

namespace {

TEST(MoneyRules, GemsToGoldOrGrain) {
    const std::pair<int, int> cases[] = {
        {0, 0},         {1, 200},         {2, 504},      {8, 3201},  // single precision: not 3200
        {10, 4309},     {100, 92832},     {1000, 2000001}, {50000, 368403296},
        {INT_MAX, INT_MAX},  // beyond 32 bits: the most there is
        {-5, 0},
    };
    for (const auto& [gems, amount] : cases) {
        EXPECT_EQ(fort::countGem2Other(gems), amount) << gems;
    }
}

// Part of a gem is charged as a whole one: 200 costs 1 and 201 costs 2. The two directions are not
// exact inverses, as 8 gems buy 3201 while 3200 already costs 8.
TEST(MoneyRules, GoldOrGrainToGems) {
    const std::pair<int, int> cases[] = {
        {0, 0},  {200, 1},  {201, 2},       {1000, 4},   {3200, 8}, {10000, 19},
        {100000, 106}, {INT_MAX, 187575}, {-1, 0},    {1, 1},
    };
    for (const auto& [amount, gems] : cases) {
        EXPECT_EQ(fort::countOther2Gem(amount), gems) << amount;
    }
}

// Each started 240 seconds costs a gem, so 241 costs 2 and 86400 / 240 = 360. With INT_MAX
// seconds, rounding up by adding 239 first would overflow an int.
TEST(MoneyRules, GemPriceOfTime) {
    const std::pair<int, int> cases[] = {
        {0, 0}, {-30, 0}, {1, 1}, {239, 1}, {240, 1}, {241, 2}, {481, 3}, {86400, 360}, {INT_MAX, 8947849},
    };
    for (const auto& [seconds, gems] : cases) {
        EXPECT_EQ(fort::gemsForSeconds(seconds), gems) << seconds;
    }
}

// Only levels 1 to 10 have a price; 0, 11 and negative levels answer 0.
TEST(MoneyRules, OpponentSearchPriceByTownhallLevel) {
    const int prices[] = {0, 10, 50, 75, 110, 170, 250, 380, 580, 750, 1000, 0};
    for (int level = 0; level <= 11; ++level) {
        EXPECT_EQ(fort::findGoldPrice(level), prices[level]) << level;
    }
    EXPECT_EQ(fort::findGoldPrice(-1), 0);
}

TEST(MoneyRules, TotalsClampAtZeroAndTheCapacity) {
    struct Case {
        int total;
        int amount;
        int capacity;
        int after;
    };
    const Case cases[] = {
        {1900, 500, 2000, 2000},  {1900, 100, 2000, 2000},  {1900, 99, 2000, 1999}, {100, -300, 2000, 0},
        {500, 0, 2000, 500},      {2500, 0, 2000, 2000},    // a total above a shrunk capacity comes down
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},               {0, INT_MIN, 100, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fort::changedTotal(c.total, c.amount, c.capacity), c.after)
            << c.total << " + " << c.amount << " of " << c.capacity;
    }
}

// Unlike the totals above, a loss is refused as a whole instead of stopping at zero: 9 - 10 leaves
// 9, while 10 - 10 leaves 0.
TEST(MoneyRules, AGemLossLargerThanTheBalanceChangesNothing) {
    struct Case {
        int gems;
        int amount;
        int after;
    };
    const Case cases[] = {
        {9, -10, 9}, {10, -10, 0}, {10, -3, 7}, {5, 3, 8}, {5, 0, 5}, {INT_MAX, 1, INT_MAX}, {5, INT_MIN, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fort::changedGems(c.gems, c.amount), c.after) << c.gems << " + " << c.amount;
    }
}

// Production is seconds x rate / 3600 with the fraction dropped: 35 x 100 / 3600 is 0.97 and
// yields 0. The harvest then keeps that within 0 and the capacity, so 1000 produced against a
// capacity of 500 offers 500 and -100 offers 0.
TEST(MoneyRules, ProductionOverTime) {
    struct Case {
        int seconds;
        int perHour;
        int capacity;
        int produced;
        int offered;
    };
    const Case cases[] = {
        {7200, 100, 1000, 200, 200}, {36000, 100, 500, 1000, 500}, {35, 100, 500, 0, 0},
        {INT_MAX, INT_MAX, 1000, INT_MAX, 1000},  // the product needs 64 bits
        {3600, -100, 500, -100, 0},              {-1, 100, 500, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fort::producedOver(c.seconds, c.perHour), c.produced) << c.seconds << " x " << c.perHour;
        EXPECT_EQ(fort::harvestAmount(c.seconds, c.perHour, c.capacity), c.offered) << c.seconds << " x " << c.perHour;
    }
}

}  // namespace
