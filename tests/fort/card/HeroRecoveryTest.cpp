/*
 * Checks how heroes regain hit points over time, first in the functions of HeroRecovery and then
 * through CardMgr. The level picks a tier of seconds per tenth of the full hit points, and both
 * the time to full and the regained points follow from it. CardMgr finds the full value through
 * the card's row and the unit row of its level. The later tests put cards into a manager and check
 * recovery state, readiness for battle and changes of hit points.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CardFixtures.h"
#include "fort/card/HeroRecovery.h"

namespace {

namespace recovery = fort::HeroRecovery;
using card_fixtures::card;
using card_fixtures::Cards;

// A tier includes its upper level: level 10 still takes 5 seconds a tenth, level 11 takes 10.
// Levels below 0 or above 100 have no tier and give 0, so the result must not be used as a divisor
// unchecked.
TEST(HeroRecovery, TierEdges) {
    const struct {
        int level, seconds;
    } cases[] = {{-1, 0}, {0, 5},   {10, 5},   {11, 10},  {20, 10},  {21, 20},  {30, 20},  {31, 40},  {40, 40},
                 {41, 60}, {60, 60}, {61, 120}, {80, 120}, {81, 240}, {90, 240}, {91, 360}, {100, 360}, {101, 0},
                 {INT_MIN, 0}, {INT_MAX, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(recovery::secondsPerTenth(c.level), c.seconds) << "level " << c.level;
    }
}

struct RecoveryCase {
    const char* name;
    int full, level, current, elapsed;
    int toFull, regained;
};

class Recovery : public testing::TestWithParam<RecoveryCase> {};

// Within a tier the regained points match full * elapsed / (10 * seconds), rounded down: 5 full
// points at level 0 give 5 * 25 / 50 = 2 after 25 s. The cap is the full value and not the missing
// part, so 200 s from 350 of 1000 report 1000 rather than 650.
TEST_P(Recovery, SecondsToFullAndRegainedHitPoints) {
    const RecoveryCase& c = GetParam();
    EXPECT_EQ(recovery::secondsToFull(c.full, c.level, c.current), c.toFull);
    EXPECT_EQ(recovery::regained(c.full, c.level, c.current, c.elapsed), c.regained);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, Recovery,
    testing::Values(
        // Level 15 (10 s a tenth), full 1000, at 350: 6.5 tenths missing, 65 s to full.
        RecoveryCase{"WorkedExampleAfter13s", 1000, 15, 350, 13, 65, 130},
        RecoveryCase{"WorkedExampleAfter65s", 1000, 15, 350, 65, 65, 650},
        RecoveryCase{"CapIsTheFullHitPoints", 1000, 15, 350, 200, 65, 1000},
        RecoveryCase{"AlreadyFull", 1000, 15, 1000, 100, 0, 0},
        RecoveryCase{"AboveFull", 1000, 15, 1200, 100, 0, 0},
        RecoveryCase{"NoTierHealsTheMissingPerSecond", 1000, 101, 990, 1, 0, 10},
        RecoveryCase{"NoTierStillCappedAtFull", 1000, -3, 0, 5, 0, 1000},
        RecoveryCase{"NothingElapsed", 1000, 15, 350, 0, 65, 0},
        RecoveryCase{"NegativeElapsedRegainsNothing", 1000, 15, 350, -50, 65, 0},
        // Below 10 full hit points the tenth would be 0: counted exactly instead.
        RecoveryCase{"FullBelowTenFromZero", 5, 0, 0, 25, 50, 2},
        RecoveryCase{"FullBelowTenHalfway", 8, 20, 4, 50, 50, 4},
        RecoveryCase{"NoFullHitPointsKnown", 0, 15, -40, 100, 0, 0},
        RecoveryCase{"NegativeFullFromATableRegainsNothing", -50, 15, -400, 100, 0, 0},
        RecoveryCase{"LowestCurrentDoesNotOverflow", 1000, 100, INT_MIN, INT_MAX, INT_MAX, 1000},
        RecoveryCase{"LargestFull", INT_MAX, 50, 0, 1, 600, 3579139}),
    [](const testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

TEST(HeroRecovery, CardsTakeTheirFullHitPointsFromTheirLevelsUnit) {
    Cards cards;
    EXPECT_EQ(cards.mgr.getFullHP(100011, 5), 1000);
    EXPECT_EQ(cards.mgr.getFullHP(100011, 6), 0);  // no such unit row
    EXPECT_EQ(cards.mgr.getFullHP(100099, 0), 0);  // no card row
    EXPECT_EQ(cards.mgr.countRecoverHP(100011, 15, 350, 13), 130);
    EXPECT_EQ(cards.mgr.countRecoverHP(100099, 15, 350, 13), 0);
    EXPECT_EQ(cards.mgr.countFullHPTimeEx(100011, 15, 350), 65);
}

TEST(HeroRecovery, TheTowersRecoveryStateOfACard) {
    Cards cards;
    fort::BagItemInfo half = card(1, 100011);
    half.curlevel = 5;
    half.curhp = 500;
    cards.mgr.addItem(half);
    int step = -1;
    int total = -1;
    // At level 5 a tenth takes 5 s, so a whole recovery lasts total = 50 and the missing half 25,
    // which is returned. step is the part already behind, 50 - 25 = 25, and reaches 50 when the
    // card is full.
    EXPECT_EQ(cards.mgr.getRecoverHPInfo(1, step, total), 25);
    EXPECT_EQ(total, 50);
    EXPECT_EQ(step, 25);
    EXPECT_EQ(cards.mgr.countRecoverHPTime(1), 5);

    cards.mgr.chgHeroHP(1, 1000);
    EXPECT_EQ(cards.mgr.getRecoverHPInfo(1, step, total), 0);
    EXPECT_EQ(step, 50);

    EXPECT_EQ(cards.mgr.getRecoverHPInfo(7, step, total), 0);  // no such card
    EXPECT_EQ(total, 0);
    EXPECT_EQ(step, 0);
}

TEST(HeroRecovery, ReadyForBattleAgainstTheLevelZeroUnit) {
    Cards cards;
    const struct {
        int bagid, cardid, level, hp;
        bool full;
    } cases[] = {
        {1, 100011, 20, 800, true},   // level 20 has 1500, the level-0 unit 800
        {2, 100011, 20, 799, false},
        {3, 100099, 0, 5000, false},  // no card row
        {4, 100014, 0, 5000, false},  // no row for its unit
    };
    // The same item enters both collections, so isFullHP and isOtherFullHP must give the same
    // answer. A missing card or unit row means not ready, even with 5000 hit points.
    for (const auto& c : cases) {
        fort::BagItemInfo item = card(c.bagid, c.cardid);
        item.curlevel = c.level;
        item.curhp = c.hp;
        cards.mgr.addItem(item);
        cards.mgr.addOtherItem(item);
    }
    for (const auto& c : cases) {
        EXPECT_EQ(cards.mgr.isFullHP(c.bagid), c.full) << c.bagid;
        EXPECT_EQ(cards.mgr.isOtherFullHP(c.bagid), c.full) << c.bagid;
    }
    EXPECT_FALSE(cards.mgr.isFullHP(9));
}

// The hero list holds its own copy of each item, so a change written to the bag item alone would
// leave m_heroCards with the old hit points.
TEST(HeroRecovery, HitPointChangesReachTheHeroCopyToo) {
    Cards cards;
    cards.mgr.addItem(card(1, 100011));
    cards.mgr.addItem(card(2, 100012));
    cards.mgr.chgHeroHP(1, 321);
    EXPECT_EQ(cards.mgr.getBagItem(1)->curhp, 321);
    EXPECT_EQ(cards.mgr.m_heroCards[1].curhp, 321);  // 100012 sorts first
    cards.mgr.setFullHP(2, 900);
    EXPECT_EQ(cards.mgr.getBagItem(2)->curhp, 900);
    EXPECT_EQ(cards.mgr.m_heroCards[0].curhp, 900);
    cards.mgr.setFullHP(9, 5);  // unknown: nothing
    EXPECT_EQ(cards.mgr.getBagItem(1)->curhp, 321);
}

}  // namespace
