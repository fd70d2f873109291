#pragma once

namespace fort {

class Building;
struct BuildingInfo;

// A building whose record is in state 2 (working), or that has no record
// (a building the scene made without one).
bool isDefenceWorking(const Building& building);

// The band a shooting building or a trap acts in, in logic cells, from its
// row (integer arithmetic, truncating): reach = width / 2 + range / 100.
struct DefenceReach {
    int reach = 0;
    // width / 2 + minimum range / 100; 0 when the row has no minimum range.
    int minReach = 0;

    static DefenceReach of(int logicWidth, int attackRange, int minAttackRange);
    static DefenceReach of(const BuildingInfo& row);

    // The keep test on a distance in cells: minReach <= d <= 2 x reach. The
    // upper bound is doubled and the lower one is not.
    bool holds(float distance) const { return distance >= static_cast<float>(minReach) && distance <= 2.0f * reach; }
    // A trap springs within twice this, and goes off with radius reach + 1.
    int springReach() const { return reach / 2; }
};

// One shot of a building: its damage per second times its interval, over
// 1000, in 64 bits and clamped to the int range.
int shotDamage(int damagePerSecond, int intervalMs);

// A hero's hit points after `step` of `total` recovery steps: the maximum
// times step / total, in 64 bits, within 0 and the maximum. Full when total
// is 0 or less.
int recoveredHP(int maxHp, int step, int total);

}  // namespace fort
