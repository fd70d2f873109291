/*
 * Turns battle figures into trophies, stars, an end verdict and loot, keeping no state of its own.
 * The two loot functions are the ones with side effects: they lower the remaining loot in the
 * building's record, and drainLoot also stores there the fractions carried to the next hit.
 */
#include "fort/battle/BattleRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/state/UserBuildingInfo.h"

namespace fort {
namespace battle_rules {

namespace {

// One rounding rule: the whole part of stored x lost / maxHp, with the
// remainder carried, so that the shares of successive hits add up.
int drainOne(int stored, int lostHp, int maxHp, std::int64_t& rest, int& loot) {
    if (stored <= 0 || loot <= 0) {
        return 0;
    }
    // Widened to 64 bits before multiplying, as the product can pass 32 bits. With 100 stored and
    // 3 hit points, three hits of 1 give 33 rest 1, 33 rest 2, then 34 rest 0: 100 in all.
    const std::int64_t drained = static_cast<std::int64_t>(stored) * lostHp + rest;
    rest = drained % maxHp;
    const int handed = static_cast<int>(std::min<std::int64_t>(drained / maxHp, loot));
    loot -= handed;
    return handed;
}

}  // namespace

int countWarCup(int stars, int townhallDiff, int cupDiff) {
    stars = std::clamp(stars, 0, 3);
    // An even match gives 24, so three stars win 24 and one star wins 8.
    const int t = 4 * (townhallDiff + 6) + cupDiff / 25;
    if (stars > 0) {
        return std::clamp(t, 12, 34) * stars / 3;
    }
    // A loss runs the other way: an even match costs 18, and a stronger opponent costs less, down
    // to 12.
    return std::clamp((t - 20) / 2 - 20, -34, -12);
}

int cupDifference(int theirs, int mine) {
    const std::int64_t difference = static_cast<std::int64_t>(theirs) - mine;
    return static_cast<int>(std::clamp<std::int64_t>(difference, INT_MIN, INT_MAX));
}

int starsAtStop(int stars, float ratio) {
    if (ratio >= 1.0f) {
        return 3;
    }
    return ratio >= 0.5f ? stars + 1 : stars;
}

EndVerdict endTest(const EndState& state) {
    if (state.defenceStage) {
        // Tested before the buildings, so a last attacker falling together with the last building
        // still counts as a full defence.
        if (state.wavesSpent && state.attackersLeft == 0) {
            return {true, 3};
        }
        if (state.buildingsLeft > 0) {
            return {};
        }
        return {true, 0};
    }
    const bool fighting = state.unitsToDeploy > 0 || state.attackersLeft > 0;
    return {!(state.buildingsLeft > 0 && fighting), -1};
}

Loot drainLoot(UserBuildingInfo& record, int lostHp, int maxHp) {
    Loot loot;
    if (lostHp <= 0 || maxHp <= 0 || (record.storegold <= 0 && record.storeoil == 0)) {
        return loot;
    }
    loot.gold = drainOne(record.storegold, lostHp, maxHp, record.lootGoldRest, record.lootGold);
    loot.oil = drainOne(record.storeoil, lostHp, maxHp, record.lootOilRest, record.lootOil);
    return loot;
}

Loot takeRemainingLoot(UserBuildingInfo& record) {
    Loot loot;
    loot.gold = std::max(record.lootGold, 0);
    loot.oil = std::max(record.lootOil, 0);
    record.lootGold -= loot.gold;
    record.lootOil -= loot.oil;
    return loot;
}

int capLoot(int amount, int available) {
    // The inner max keeps the upper bound from going below 0, since clamp is undefined when its
    // bounds cross.
    return std::clamp(amount, 0, std::max(available, 0));
}

}  // namespace battle_rules
}  // namespace fort
