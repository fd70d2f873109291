/*
 * Checks that the generator's start value alone decides its sequence, that its draws keep to their
 * ranges and that small bounds are covered fairly evenly.
 */
#include "fort/util/PlainRand.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draw(fort::PlainRand& generator, int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(generator.next());
    }
    return numbers;
}

TEST(PlainRand, TheSameStartGivesTheSameNumbers) {
    fort::PlainRand a(42);
    fort::PlainRand b(7);
    // Restarting must leave no trace of the first start value, 7.
    b.restart(42);
    EXPECT_EQ(draw(a, 100), draw(b, 100));
}

TEST(PlainRand, OtherStartsGiveOtherNumbers) {
    fort::PlainRand a(1);
    fort::PlainRand b(2);
    EXPECT_NE(draw(a, 20), draw(b, 20));
}

TEST(PlainRand, NumbersStayInTheirRanges) {
    fort::PlainRand generator(0);
    for (int i = 0; i < 10000; ++i) {
        const int n = generator.next();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, fort::PlainRand::kMax);
        const int small = generator.below(7);
        ASSERT_GE(small, 0);
        ASSERT_LT(small, 7);
        const float f = generator.fraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    // A bound of 1 leaves only 0, and a zero or negative bound also gives 0 instead of failing.
    EXPECT_EQ(generator.below(1), 0);
    EXPECT_EQ(generator.below(0), 0);
    EXPECT_EQ(generator.below(-5), 0);
}

TEST(PlainRand, EveryResidueTurnsUp) {
    fort::PlainRand generator(3);
    std::vector<int> seen(30, 0);
    // 3000 draws over 30 values average 100 each; asking for more than 50 leaves room for chance.
    for (int i = 0; i < 3000; ++i) {
        ++seen[generator.below(30)];
    }
    for (int count : seen) {
        EXPECT_GT(count, 50);
    }
}

}  // namespace
