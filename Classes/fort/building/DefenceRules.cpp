/*
 * Works out the reach, shot damage and hero recovery in integers, dropping fractions. The two
 * products are taken in 64 bits and clamped before they return to int.
 */
#include "fort/building/DefenceRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/building/Building.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"

namespace fort {

namespace {

constexpr int kRecordWorking = 2;

}  // namespace

bool isDefenceWorking(const Building& building) {
    return !building.record || building.record->state == kRecordWorking;
}

DefenceReach DefenceReach::of(const int logicWidth, const int attackRange, const int minAttackRange) {
    DefenceReach band;
    // Each division truncates on its own: width 3 and range 750 give 1 + 7 = 8.
    band.reach = logicWidth / 2 + attackRange / 100;
    // A minimum range of 0 gives 0 and not half the width, so the band then starts at the centre.
    band.minReach = minAttackRange != 0 ? logicWidth / 2 + minAttackRange / 100 : 0;
    return band;
}

DefenceReach DefenceReach::of(const BuildingInfo& row) {
    return of(row.buildingWidth, row.attackRange, row.minAttackRange);
}

int shotDamage(const int damagePerSecond, const int intervalMs) {
    // 25 per second at 1500 ms gives 37, not 37.5.
    const std::int64_t damage = static_cast<std::int64_t>(damagePerSecond) * intervalMs / 1000;
    return static_cast<int>(std::clamp<std::int64_t>(damage, INT_MIN, INT_MAX));
}

int recoveredHP(const int maxHp, const int step, const int total) {
    if (total <= 0) {
        return maxHp;
    }
    const std::int64_t hp = static_cast<std::int64_t>(maxHp) * step / total;
    // The bounds stay in order even for a negative maximum, as clamp requires. A step beyond total
    // gives the maximum; step 3 of 8 with 500 gives 187.
    return static_cast<int>(std::clamp<std::int64_t>(hp, std::min(0, maxHp), std::max(0, maxHp)));
}

}  // namespace fort
