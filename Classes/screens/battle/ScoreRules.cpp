/*
 * Pure calculations for the battle result: the reward by stars, the soldiers to list and the start
 * of their icon row.
 */
#include "screens/battle/ScoreRules.h"

#include "fort/unit/UnitIds.h"

namespace score_rules {

int stageReward(int fullReward, int stars) {
    switch (stars) {
        case 3:
            return fullReward;
        case 2:
            // Dividing first drops the remainder early: 1003 gives 750.
            return fullReward / 4 * 3;
        case 1:
            return fullReward / 2;
        default:
            return 0;
    }
}

std::vector<fort::FightSoldierInfo> usedSoldierKinds(const std::vector<fort::FightSoldierInfo>& used) {
    std::vector<fort::FightSoldierInfo> kinds;
    for (const fort::FightSoldierInfo& entry : used) {
        if (!fort::unit_id::isHero(entry.id)) {
            kinds.push_back(entry);
        }
    }
    return kinds;
}

int firstIconX(int panelWidth, int kinds) {
    // Three kinds on a panel 960 wide start at 350.
    return (panelWidth - kIconStep * kinds) / 2 + 5;
}

}  // namespace score_rules
