/*
 * Orders and merges lists of unit counts; adding does not sort, so a list keeps its order of first
 * addition until sortFightSoldiers runs.
 */
#include "fort/battle/FightSoldierInfo.h"
#include "fort/unit/UnitIds.h"

#include <algorithm>

namespace fort {

namespace {

bool isHeroEntry(const FightSoldierInfo& entry) {
    return unit_id::isHero(entry.id);
}

}  // namespace

bool fightSoldierBefore(const FightSoldierInfo& a, const FightSoldierInfo& b) {
    // When just one of the two is a hero it goes first; otherwise the ids decide.
    if (isHeroEntry(a) != isHeroEntry(b)) {
        return isHeroEntry(a);
    }
    return a.id < b.id;
}

void sortFightSoldiers(std::vector<FightSoldierInfo>& list) {
    std::stable_sort(list.begin(), list.end(), fightSoldierBefore);
}

void addFightSoldier(std::vector<FightSoldierInfo>& list, int id, int count) {
    for (FightSoldierInfo& entry : list) {
        if (entry.id == id) {
            entry.count += count;
            return;
        }
    }
    list.push_back({id, count});
}

}  // namespace fort
