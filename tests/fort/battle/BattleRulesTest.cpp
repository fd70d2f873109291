#include "fort/battle/BattleRules.h"

#include <gtest/gtest.h>

#include "fort/state/UserBuildingInfo.h"

namespace {

namespace rules = fort::battle_rules;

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
    record.lootGoldF = static_cast<float>(gold);
    record.lootGold = gold;
    record.lootOilF = static_cast<float>(oil);
    record.lootOil = oil;
    return record;
}

TEST(BattleRulesTest, DamageDrainsLootInProportionAndDestructionTakesTheRest) {
    fort::UserBuildingInfo record = storing(1000, 333);
    rules::Loot drop = rules::drainLoot(record, 0.25f);
    EXPECT_EQ(drop.gold, 250);
    EXPECT_EQ(drop.oil, 83);  // 333 - 249.75, truncated
    EXPECT_EQ(record.lootGold, 750);
    EXPECT_EQ(record.lootOil, 250);

    drop = rules::drainLoot(record, 0.001f);  // 0.333 grain: nothing whole yet
    EXPECT_EQ(drop.gold, 1);
    EXPECT_EQ(drop.oil, 0);

    const rules::Loot rest = rules::takeRemainingLoot(record);
    EXPECT_EQ(rest.gold, 749);
    EXPECT_EQ(rest.oil, 250);
    EXPECT_EQ(rules::takeRemainingLoot(record).gold, 0);  // nothing twice
}

TEST(BattleRulesTest, OnlyStoredResourcesDrain) {
    fort::UserBuildingInfo record = storing(0, 500);
    const rules::Loot drop = rules::drainLoot(record, 0.5f);
    EXPECT_EQ(drop.gold, 0);
    EXPECT_EQ(drop.oil, 250);
    EXPECT_EQ(record.lootOil, 250);
}

TEST(BattleRulesTest, LootIsCappedAtWhatTheOpponentHas) {
    EXPECT_EQ(rules::capLoot(500, 300), 300);
    EXPECT_EQ(rules::capLoot(200, 300), 200);
    EXPECT_EQ(rules::capLoot(200, -5), 0);
    EXPECT_EQ(rules::capLoot(-3, 300), 0);
}

}  // namespace
