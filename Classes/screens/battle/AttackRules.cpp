/*
 * Decides whether a search or counter-attack may start, and sorts an army list into the groups and
 * numbers the menu draws. No state is kept here: the caller gathers the player's figures first and
 * acts on the answer.
 */
#include "screens/battle/AttackRules.h"

#include "fort/state/LogicInfo.h"

namespace attack_rules {

Refusal searchRefusal(const SearchInput& in) {
    if (in.troopSpaceUsed == 0) {
        return Refusal::kNoArmy;
    }
    if (in.tutorialStep >= kShieldStopsSearchFromStep && in.shieldSeconds > 0) {
        return Refusal::kShieldUp;
    }
    if (in.gold < in.price) {
        return Refusal::kNoGold;
    }
    return Refusal::kNone;
}

Refusal counterAttackRefusal(int troopSpaceUsed, int shieldSeconds) {
    if (troopSpaceUsed == 0) {
        return Refusal::kNoArmy;
    }
    return shieldSeconds > 0 ? Refusal::kShieldUp : Refusal::kNone;
}

std::vector<std::vector<fort::FightSoldierInfo>> soldierColumns(const std::vector<fort::FightSoldierInfo>& army) {
    std::vector<std::vector<fort::FightSoldierInfo>> columns;
    for (const fort::FightSoldierInfo& entry : army) {
        if (fort::LogicInfo::isHero(entry.id)) {
            continue;
        }
        // A new column opens only when the last one is full, so three soldiers give columns of 2
        // and 1, and no column is ever empty.
        if (columns.empty() || columns.back().size() == 2) {
            columns.emplace_back();
        }
        columns.back().push_back(entry);
    }
    return columns;
}

std::vector<fort::FightSoldierInfo> heroes(const std::vector<fort::FightSoldierInfo>& army) {
    std::vector<fort::FightSoldierInfo> found;
    for (const fort::FightSoldierInfo& entry : army) {
        if (fort::LogicInfo::isHero(entry.id)) {
            found.push_back(entry);
        }
    }
    return found;
}

int levelStars(int researchedUnitId) {
    return researchedUnitId == 0 ? 1 : researchedUnitId % 10;
}

int heroLevel(int heroUnitId) {
    return heroUnitId % 100 + 1;
}

int heroIconOf(int cardId) {
    // Card id 23 gives icon 2; an id ending in 0 gives -1, the same as no card.
    return cardId > 0 ? cardId % 10 - 1 : -1;
}

}  // namespace attack_rules
