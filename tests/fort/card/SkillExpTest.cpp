/*
 * Checks the arithmetic that turns skill experience into levels and its use when cards are fed to
 * another card. levelUpNeed gives the price of one level, total adds the prices of the levels
 * already reached to the leftover, and levelOf splits such a sum again. The last tests follow this
 * through CardMgr::countUpSkillInfo, which adds what the feeders bring to the target's own total
 * and reports the resulting level.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "CardFixtures.h"
#include "fort/card/SkillExp.h"

namespace {

namespace skill = fort::SkillExp;
using card_fixtures::card;
using card_fixtures::Cards;

std::vector<int> needsOf(int cardId) {
    std::vector<int> needs;
    for (int level = -1; level <= 10; ++level) {
        needs.push_back(skill::levelUpNeed(cardId, level));
    }
    return needs;
}

// The last digit of the id picks the base, 8, 10, 12, 18 or 25 for 1 to 5, and each level doubles
// it: 100011 at level 3 needs 8 * 2 * 2 * 2 = 64. needsOf runs from level -1 to 10, so the zeros
// at both ends show the edges.
TEST(SkillExp, NeedsDoubleFromTheColoursBaseForLevelsZeroToNine) {
    EXPECT_EQ(needsOf(100011), std::vector<int>({0, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 0}));
    EXPECT_EQ(needsOf(100013), std::vector<int>({0, 12, 24, 48, 96, 192, 384, 768, 1536, 3072, 6144, 0}));
    EXPECT_EQ(needsOf(100025), std::vector<int>({0, 25, 50, 100, 200, 400, 800, 1600, 3200, 6400, 12800, 0}));
    EXPECT_EQ(skill::levelUpNeed(100012, 0), 10);
    EXPECT_EQ(skill::levelUpNeed(100014, 0), 18);
    const std::vector<int> none(12, 0);
    for (const int cardId : {100010, 100016, 100017, 100018, 100019, -100011}) {
        EXPECT_EQ(needsOf(cardId), none) << cardId;
    }
}

TEST(SkillExp, TotalsCountFromLevelZero) {
    EXPECT_EQ(skill::total(100012, 3, 7), 10 + 20 + 40 + 7);
    EXPECT_EQ(skill::total(100011, 0, 5), 5);
    EXPECT_EQ(skill::total(100011, 10, 0), 8184);
    EXPECT_EQ(skill::total(100011, INT_MAX, 0), 8184);  // needs past level 9 are 0
    EXPECT_EQ(skill::total(100011, 10, INT_MAX), INT_MAX);
}

// levelOf does not undo total at the top: 8184 gives level 9 and leftover 0, yet level 9 with 0
// totals only 4088. A need of 0 counts as paid, which takes 100016 straight to level 9 with its 5
// untouched.
TEST(SkillExp, LevelsFromATotal) {
    const struct {
        int cardId, total, level, leftover;
    } cases[] = {
        {100011, 0, 0, 0},        {100011, 7, 0, 7},     {100011, 8, 1, 0},
        {100011, 23, 1, 15},      {100011, 24, 2, 0},    {100011, 8183, 9, 4095},
        {100011, 8184, 9, 0},  // all ten needs paid: level 9 keeps the rest
        {100011, 9000, 9, 816},  {100016, 5, 9, 5},     // a colour without needs
        {100011, -3, 0, -3},
    };
    for (const auto& c : cases) {
        int level = -1;
        int leftover = -1;
        skill::levelOf(c.cardId, c.total, level, leftover);
        EXPECT_EQ(level, c.level) << c.cardId << " " << c.total;
        EXPECT_EQ(leftover, c.leftover) << c.cardId << " " << c.total;
    }
}

class SkillUpgrade : public testing::Test {
protected:
    SkillUpgrade() {
        fort::CardMgr& m = cards.mgr;
        m.addItem(card(1, 100011, 0, 1, 3));    // target: 8 + 3 = 11
        m.addItem(card(2, 100012, 0, 2, 4));    // 10 + 20 + 4 = 34, row exp 6
        m.addItem(card(3, 200001, 0, 0, 0));    // 0, row exp 3
        m.addItem(card(4, 100099, 0, 0, 5));    // no row: its 5 only
    }
    Cards cards;
    int level = -1;
    int exp = -1;
    int gained = -1;
};

TEST_F(SkillUpgrade, FeedersAddTheirTotalsAndTheirRowsExperience) {
    // Slots with 0 or with an id that is not in the bag, here 77, add nothing and do not make the
    // call fail.
    EXPECT_EQ(cards.mgr.countUpSkillInfo(level, exp, gained, 1, {2, 3, 4, 0, 77}), 1);
    EXPECT_EQ(gained, 40 + 3 + 5);
    // 11 + 48 = 59 pays 8, 16 and 32 and leaves 3 toward level 4.
    EXPECT_EQ(level, 3);
    EXPECT_EQ(exp, 3);
}

TEST_F(SkillUpgrade, WithoutFeedersTheTargetKeepsItsOwnLevel) {
    EXPECT_EQ(cards.mgr.countUpSkillInfo(level, exp, gained, 1, {0, 0, 0, 0, 0}), 1);
    EXPECT_EQ(gained, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(exp, 3);
}

TEST_F(SkillUpgrade, AnUnknownTargetGivesZeros) {
    EXPECT_EQ(cards.mgr.countUpSkillInfo(level, exp, gained, 9, {2, 3, 0, 0, 0}), 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(exp, 0);
    EXPECT_EQ(gained, 0);
}

}  // namespace
