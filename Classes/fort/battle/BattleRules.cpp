#include "fort/battle/BattleRules.h"

#include <algorithm>
#include <cmath>

#include "fort/state/UserBuildingInfo.h"

namespace fort {
namespace battle_rules {

namespace {

// The fractional loot drops; the whole amount handed out is the whole loot
// minus the new fractional loot, truncated.
int drainOne(int stored, float share, float& lootF, int& loot) {
    lootF -= static_cast<float>(stored) * share;
    // Never more than the loot still there (a healed building is hit again).
    const int handed = std::min(static_cast<int>(static_cast<float>(loot) - lootF), loot);
    if (handed <= 0) {
        return 0;
    }
    loot -= handed;
    return handed;
}

}  // namespace

int countWarCup(int stars, int townhallDiff, int cupDiff) {
    stars = std::clamp(stars, 0, 3);
    const int t = 4 * (townhallDiff + 6) + cupDiff / 25;
    if (stars > 0) {
        return std::clamp(t, 12, 34) * stars / 3;
    }
    return std::clamp((t - 20) / 2 - 20, -34, -12);
}

int starsAtStop(int stars, float ratio) {
    if (ratio >= 1.0f) {
        return 3;
    }
    return ratio >= 0.5f ? stars + 1 : stars;
}

EndVerdict endTest(const EndState& state) {
    if (state.defenceStage) {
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

Loot drainLoot(UserBuildingInfo& record, float share) {
    Loot loot;
    if (record.storegold <= 0 && record.storeoil == 0) {
        return loot;
    }
    if (record.storegold != 0) {
        loot.gold = drainOne(record.storegold, share, record.lootGoldF, record.lootGold);
    }
    if (record.storeoil != 0) {
        loot.oil = drainOne(record.storeoil, share, record.lootOilF, record.lootOil);
    }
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
    return std::clamp(amount, 0, std::max(available, 0));
}

}  // namespace battle_rules
}  // namespace fort
