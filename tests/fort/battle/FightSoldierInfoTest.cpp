/*
 * Checks the two helpers for lists of soldier kinds, one sorting a list in place and one adding a
 * count to it.
 */
#include "fort/battle/FightSoldierInfo.h"

#include <gtest/gtest.h>

namespace {

using fort::FightSoldierInfo;

TEST(FightSoldierInfoTest, HeroesComeFirstThenSmallerIds) {
    std::vector<FightSoldierInfo> list = {{10301, 1}, {30201, 1}, {10101, 5}, {30101, 1}, {10201, 2}};
    fort::sortFightSoldiers(list);
    EXPECT_EQ(list, (std::vector<FightSoldierInfo>{{30101, 1}, {30201, 1}, {10101, 5}, {10201, 2}, {10301, 1}}));
}

TEST(FightSoldierInfoTest, AKnownIdCountsUpAndANewOneIsAppended) {
    std::vector<FightSoldierInfo> list;
    fort::addFightSoldier(list, 10201, 1);
    fort::addFightSoldier(list, 10101, 1);
    // 10201 already heads the list, so its 1 becomes 4 and its place stays.
    fort::addFightSoldier(list, 10201, 3);
    EXPECT_EQ(list, (std::vector<FightSoldierInfo>{{10201, 4}, {10101, 1}}));
}

}  // namespace
