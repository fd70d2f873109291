#pragma once

#include <vector>

namespace fort {

// A unit kind and a number: an entry of the deploy bar, of the opponent's
// army or of the kinds deployed in a battle.
struct FightSoldierInfo {
    int id = 0;  // unit id: type x 100 + level (fort/unit/UnitIds.h)
    int count = 0;

    bool operator==(const FightSoldierInfo& other) const { return id == other.id && count == other.count; }
};

// The order of the lists: heroes first, then the smaller id first.
bool fightSoldierBefore(const FightSoldierInfo& a, const FightSoldierInfo& b);
void sortFightSoldiers(std::vector<FightSoldierInfo>& list);

// Raises the count of the entry with the id by `count`, or appends one.
void addFightSoldier(std::vector<FightSoldierInfo>& list, int id, int count);

}  // namespace fort
