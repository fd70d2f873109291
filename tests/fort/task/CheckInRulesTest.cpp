// The check-in day and its bit come from the server: a day outside the seven
// never names a bit.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "fort/task/CheckInRules.h"

namespace {

namespace check_in = fort::check_in;

TEST(CheckIn, OfferAndMarkByDay) {
    struct Case {
        int days;
        int info;
        bool offered;
        int marked;  // info after marking the day
        int gems;
    };
    const std::vector<Case> cases = {
        {0, 0, true, 0b1, 3},
        {3, 0b101, true, 0b1101, 12},
        {2, 0b101, false, 0b101, 9},
        {6, 0, true, 0b1000000, 21},
        {6, -1, false, -1, 21},
        {7, 0, false, 0, 0},
        {31, 0, false, 0, 0},
        {40, 0, false, 0, 0},
        {-1, 0, false, 0, 0},
        {INT_MIN, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_in::isOffered(c.days, c.info), c.offered) << c.days;
        EXPECT_EQ(check_in::withMarked(c.info, c.days), c.marked) << c.days;
        EXPECT_EQ(check_in::giftGems(c.days), c.gems) << c.days;
    }
    EXPECT_TRUE(check_in::isMarked(0b100, 2));
    EXPECT_FALSE(check_in::isMarked(-1, 7));
}

}  // namespace
