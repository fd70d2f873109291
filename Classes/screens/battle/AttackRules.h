#pragma once

#include <vector>

#include "fort/battle/FightSoldierInfo.h"

// The rules of the attack menu and its battle logs that need no screen: what
// a search or a counter-attack meets first, and how the army is laid out.
namespace attack_rules {

// The tutorial step from which a shield stops the opponent search.
constexpr int kShieldStopsSearchFromStep = 16;

// What stands in the way of a battle, in the order the menu tests it.
enum class Refusal {
    kNone,
    kNoArmy,    // message box 109 ("no_soldier")
    kShieldUp,  // message box 108 ("have_protect")
    kNoGold,    // message box -3 with the missing gold
};

struct SearchInput {
    int troopSpaceUsed = 0;
    int tutorialStep = 0;
    int shieldSeconds = 0;
    int gold = 0;
    int price = 0;
};
// The paid search for an opponent: an empty army first, then a shield (from
// tutorial step 16 on), then the price.
Refusal searchRefusal(const SearchInput& in);
// A counter-attack is free, and a shield stops it at every tutorial step.
Refusal counterAttackRefusal(int troopSpaceUsed, int shieldSeconds);

// The soldier entries of an army (heroes lead the list and are left out) in
// columns of two, the first of a column above the second; the last column
// may hold one.
std::vector<std::vector<fort::FightSoldierInfo>> soldierColumns(const std::vector<fort::FightSoldierInfo>& army);
// The hero entries, in list order.
std::vector<fort::FightSoldierInfo> heroes(const std::vector<fort::FightSoldierInfo>& army);

// Small stars of a soldier: the researched level's last digit, 1 for a
// researched id of 0 (none).
int levelStars(int researchedUnitId);
// The level a hero card shows: its unit id's level, counted from 1.
int heroLevel(int heroUnitId);
// The card frame of a hero ("heroicon_%d" of its card's colour - 1); -1 when
// the hero has no card.
int heroIconOf(int cardId);

}  // namespace attack_rules
