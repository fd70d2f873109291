/*
 * Checks the battle rules as plain functions over numbers: trophies won or lost, stars, the end of
 * a battle and loot. Draining loot differs from the rest in that it works on a building record
 * that keeps state between calls, so those tests depend on the order of the hits. What a hit hands
 * out leaves the record's loot, and a fraction too small to pay counts towards the next hit.
 */
#include "fort/battle/BattleRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "fort/state/UserBuildingInfo.h"

namespace {

namespace rules = fort::battle_rules;

// The rows fit a win of 24 plus 4 per town hall level and 1 per 25 trophies, held between 12 and
// 34 and then scaled by stars over 3: 2 stars at -300 give (24 - 12) * 2 / 3 = 8. A loss fits 18
// minus 2 per level and 1 per 25 trophies within the same range: -4 levels cost 18 + 8 = 26.
TEST(BattleRulesTest, TrophiesFollowStarsTownHallsAndTrophies) {
    const struct {
        int stars, townhallDiff, cupDiff, cup;
    } cases[] = {
        {3, 0, 0, 24},    {2, 0, 0, 16},   {1, 0, 0, 8},    {0, 0, 0, -18},
        {3, 3, 500, 34},  {3, 9, 0, 34},   // t clamps at 34
        {1, -4, 0, 4},    {0, -4, 0, -26},  // t = 8: one star gives 12 / 3
        {0, 20, 0, -12},  {0, -20, 0, -34}, {0, 0, 24, -18}, {0, 0, -25, -19},
        {5, 0, 0, 24},    {-1, 0, 0, -18},  // stars clamp to 0..3
        {2, 0, -300, 8},                    // t = 12
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::countWarCup(c.stars, c.townhallDiff, c.cupDiff), c.cup)
            << c.stars << " stars, town halls " << c.townhallDiff << ", trophies " << c.cupDiff;
    }
}

TEST(BattleRulesTest, StarsAtTheStop) {
    // The half counts from exactly 0.5, a value a float holds exactly, and adds a star; a ratio of
    // 1 sets three stars whatever was earned before.
    const struct {
        int stars;
        float ratio;
        int after;
    } cases[] = {
        {0, 0.0f, 0}, {0, 0.49f, 0}, {0, 0.5f, 1}, {1, 0.5f, 2},  // 50% with the town hall gives two
        {1, 0.2f, 1},                                            // the town hall alone gives one
        {0, 1.0f, 3}, {1, 1.0f, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules::starsAtStop(c.stars, c.ratio), c.after) << c.stars << " at " << c.ratio;
    }
}

TEST(BattleRulesTest, TheEndTest) {
    // The state lists, in order: defence or raid, waves spent, attackers on the field, buildings
    // standing, units to deploy. Stars of -1 mean the verdict sets none. Spent waves win over a
    // flattened base: with no attacker and no building left, the defence still gets 3.
    const struct {
        const char* what;
        rules::EndState state;
        bool over;
        int stars;
    } cases[] = {
        {"raid: buildings stand, units to deploy", {false, false, 0, 3, 5}, false, -1},
        {"raid: buildings stand, attackers fight", {false, false, 2, 3, 0}, false, -1},
        {"raid: army spent", {false, false, 0, 3, 0}, true, -1},
        {"raid: base flattened", {false, false, 4, 0, 5}, true, -1},
        {"defence: waves spent, no attacker", {true, true, 0, 0, 0}, true, 3},
        {"defence: waves spent, buildings fell", {true, true, 0, 2, 0}, true, 3},
        {"defence: attackers left, buildings stand", {true, true, 3, 2, 0}, false, -1},
        {"defence: waves to come, buildings stand", {true, false, 0, 2, 0}, false, -1},
        {"defence: base flattened", {true, false, 3, 0, 0}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const rules::EndVerdict verdict = rules::endTest(c.state);
        EXPECT_EQ(verdict.over, c.over);
        EXPECT_EQ(verdict.stars, c.stars);
    }
}

fort::UserBuildingInfo storing(int gold, int oil) {
    fort::UserBuildingInfo record;
    record.storegold = gold;
    record.storeoil = oil;
    record.lootGold = gold;
    record.lootOil = oil;
    return record;
}

TEST(BattleRulesTest, DamageDrainsLootInProportionAndDestructionTakesTheRest) {
    fort::UserBuildingInfo record = storing(1000, 333);
    rules::Loot drop = rules::drainLoot(record, 250, 1000);
    EXPECT_EQ(drop.gold, 250);
    EXPECT_EQ(drop.oil, 83);  // 83.25: the quarter waits
    EXPECT_EQ(record.lootGold, 750);
    EXPECT_EQ(record.lootOil, 250);

    drop = rules::drainLoot(record, 1, 1000);  // 0.333 grain more: 0.583, nothing whole yet
    // Shares come from what was stored, not from what is left: 1000 * 1 / 1000 = 1, where the
    // remaining 750 would give 0.75.
    EXPECT_EQ(drop.gold, 1);
    EXPECT_EQ(drop.oil, 0);
    drop = rules::drainLoot(record, 1, 1000);  // 0.916
    EXPECT_EQ(drop.oil, 0);
    drop = rules::drainLoot(record, 1, 1000);  // 1.249: one whole grain
    EXPECT_EQ(drop.oil, 1);

    const rules::Loot rest = rules::takeRemainingLoot(record);
    // Gold is 1000 - 250 - 3 and oil 333 - 83 - 1, so the waiting fraction is still in the
    // remainder.
    EXPECT_EQ(rest.gold, 747);
    EXPECT_EQ(rest.oil, 249);
    EXPECT_EQ(rules::takeRemainingLoot(record).gold, 0);  // nothing twice
}

// Hit after equal hit: what the hits handed out in all against the exact
// share of the hit points they took, and a storage beaten from full to empty
// gives exactly what it held.
TEST(BattleRulesTest, TheSharesOfManyHitsAddUpToTheExactShare) {
    // Totals are rounded down once, at the end. 20,000,000 * 17 / 1900 is about 178947.37 a hit;
    // dropping the fraction each time would give 178947 * 56 = 10,021,032, while the exact share
    // is 10,021,052. The LL keeps the product, about 19 billion, from overflowing an int.
    const struct {
        const char* what;
        int stored;
        int maxHp;
        int hit;
        int hits;     // 0: until the building is empty, the last hit taking what is left
        long long total;
    } cases[] = {
        {"56 hits of 17 / 1900 at 20,000,000", 20000000, 1900, 17, 56, 20000000LL * 56 * 17 / 1900},
        {"56 hits of 17 / 1900 at 8,000,000", 8000000, 1900, 17, 56, 8000000LL * 56 * 17 / 1900},
        {"beaten empty by hits of 17 of 1900", 20000000, 1900, 17, 0, 20000000},
        {"beaten empty, 3 stored over 1000 hit points", 3, 1000, 7, 0, 3},
        {"beaten empty, hit points that do not divide", 999999937, 4001, 13, 0, 999999937},
        {"the most a building can store, beaten empty", 2147483647, 1900, 17, 0, 2147483647},
        {"one hit of all its hit points", 2147483647, 2147483647, 2147483647, 1, 2147483647},
        {"hits of one hit point", 1000, 3, 1, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fort::UserBuildingInfo record = storing(c.stored, c.stored);
        long long gold = 0;
        long long oil = 0;
        int hp = c.maxHp;
        for (int i = 0; c.hits == 0 ? hp > 0 : i < c.hits; ++i) {
            // The last hit is cut to the hit points left: 1900 is 111 hits of 17 and one of 13, so
            // the damage adds up to maxHp.
            const int lost = std::min(c.hit, hp);
            hp -= lost;
            const rules::Loot drop = rules::drainLoot(record, lost, c.maxHp);
            gold += drop.gold;
            oil += drop.oil;
        }
        EXPECT_EQ(gold, c.total);
        EXPECT_EQ(oil, c.total);
        EXPECT_EQ(record.lootGold, c.stored - c.total);
        if (c.hits == 0) {
            EXPECT_EQ(rules::takeRemainingLoot(record).gold, 0) << "nothing is left for the fall";
        }
    }
}

TEST(BattleRulesTest, OnlyStoredResourcesDrainAndNeverMoreThanIsLeft) {
    fort::UserBuildingInfo record = storing(0, 500);
    rules::Loot drop = rules::drainLoot(record, 500, 1000);
    EXPECT_EQ(drop.gold, 0);
    EXPECT_EQ(drop.oil, 250);
    EXPECT_EQ(record.lootOil, 250);

    // Healed and hit again: the hits take more than the building's hit points.
    drop = rules::drainLoot(record, 800, 1000);
    // The share would be 500 * 800 / 1000 = 400, but 250 is left, so 250 is paid.
    EXPECT_EQ(drop.oil, 250);
    EXPECT_EQ(record.lootOil, 0);
    EXPECT_EQ(rules::drainLoot(record, 800, 1000).oil, 0);

    // No hit points lost, or a building without any: nothing.
    fort::UserBuildingInfo full = storing(100, 100);
    // The last pair would otherwise divide by zero hit points.
    for (const auto& [lost, maxHp] : {std::pair{0, 100}, std::pair{-5, 100}, std::pair{10, 0}}) {
        drop = rules::drainLoot(full, lost, maxHp);
        EXPECT_EQ(drop.gold, 0) << lost << " of " << maxHp;
        EXPECT_EQ(drop.oil, 0) << lost << " of " << maxHp;
    }
    EXPECT_EQ(full.lootGold, 100);
}

TEST(BattleRulesTest, LootIsCappedAtWhatTheOpponentHas) {
    EXPECT_EQ(rules::capLoot(500, 300), 300);
    EXPECT_EQ(rules::capLoot(200, 300), 200);
    // A negative amount on either side counts as nothing rather than giving a negative haul.
    EXPECT_EQ(rules::capLoot(200, -5), 0);
    EXPECT_EQ(rules::capLoot(-3, 300), 0);
}

}  // namespace
