/*
 * Packs a defence stage's fixed hero and soldier columns into gapless rows, and works out which
 * army row stays chosen once units run out. The functions keep no state: they read their arguments
 * and return a fresh value, so no order of calls matters.
 */
#include "screens/battle/TroopBarRules.h"

#include <algorithm>

#include "fort/battle/DefenceStageMgr.h"

namespace troop_bar {

namespace {

int countOf(const std::vector<fort::FightSoldierInfo>& army, int row) {
    return row >= 0 && row < static_cast<int>(army.size()) ? army[static_cast<std::size_t>(row)].count : 0;
}

}  // namespace

DefenceRows defenceRows(const fort::DefenceStageInfo& stage) {
    DefenceRows rows;
    for (int n = 0; n < fort::DefenceStageInfo::kHeroSlots; ++n) {
        const std::size_t column = static_cast<std::size_t>(n);
        if (stage.heroIds[column] > 0) {
            rows.heroes.push_back({stage.heroIds[column], stage.heroLevels[column]});
        }
    }
    for (int n = 0; n < fort::DefenceStageInfo::kSoldierSlots; ++n) {
        const std::size_t column = static_cast<std::size_t>(n);
        // A soldier column needs both an id and a number: ids 5, 0, 7 with numbers 10, 4, 0 give
        // the single row (5, 10).
        if (stage.soldierIds[column] > 0 && stage.soldierNums[column] > 0) {
            rows.soldiers.push_back({stage.soldierIds[column], stage.soldierNums[column]});
        }
    }
    return rows;
}

bool hasUnitsLeft(const std::vector<fort::FightSoldierInfo>& army) {
    return std::any_of(army.begin(), army.end(), [](const fort::FightSoldierInfo& entry) { return entry.count > 0; });
}

int selectionAfterDeploy(int selected, const std::vector<fort::FightSoldierInfo>& army) {
    if (selected == kNone) {
        return kNone;
    }
    // An index outside the army counts as empty and falls back too. With counts 0, 3, 2, a choice
    // of 0 becomes 1, while 2 stays.
    if (countOf(army, selected) == 0) {
        selected = 0;
    }
    if (selected != 0) {
        return selected;
    }
    for (std::size_t row = 0; row < army.size(); ++row) {
        if (army[row].count > 0) {
            return static_cast<int>(row);
        }
    }
    return 0;
}

}  // namespace troop_bar
