#include "screens/battle/ScoreRules.h"

namespace score_rules {

namespace {

bool isHeroId(int unitId) {
    return unitId >= 30000 && unitId <= 39999;
}

}  // namespace

int stageReward(int fullReward, int stars) {
    switch (stars) {
        case 3:
            return fullReward;
        case 2:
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
        if (!isHeroId(entry.id)) {
            kinds.push_back(entry);
        }
    }
    return kinds;
}

int firstIconX(int panelWidth, int kinds) {
    return (panelWidth - kIconStep * kinds) / 2 + 5;
}

}  // namespace score_rules
