#pragma once

#include <vector>

#include "fort/battle/FightSoldierInfo.h"

namespace fort {
struct DefenceStageInfo;
}

// The rules of the battle troop bar without a screen.
namespace troop_bar {

constexpr int kNone = -1;

// A defence stage's attackers as the bar lists them: its heroes, then its
// soldier waves, each row the row-th filled column of its kind (a hero with
// its level as the count, a soldier kind with its number).
struct DefenceRows {
    std::vector<fort::FightSoldierInfo> heroes;    // (hero unit id, level)
    std::vector<fort::FightSoldierInfo> soldiers;  // (soldier unit id, number)
    std::size_t size() const { return heroes.size() + soldiers.size(); }
};
DefenceRows defenceRows(const fort::DefenceStageInfo& stage);

// Whether any row of the army still has a unit to deploy.
bool hasUnitsLeft(const std::vector<fort::FightSoldierInfo>& army);

// The row chosen after a deploy: a used-up choice falls back to the first
// row with units left (row 0 when none has any); nothing chosen stays so.
int selectionAfterDeploy(int selected, const std::vector<fort::FightSoldierInfo>& army);

}  // namespace troop_bar
