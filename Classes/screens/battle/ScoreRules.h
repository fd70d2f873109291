#pragma once

#include <vector>

#include "fort/battle/FightSoldierInfo.h"

// The rules of the battle result screen without a screen.
namespace score_rules {

constexpr int kMaxIcons = 9;
constexpr int kIconStep = 90;

// A campaign stage's reward for the stars earned: all of it for three, three
// quarters for two, half for one, nothing for none.
int stageReward(int fullReward, int stars);

// The soldier kinds used (heroes are not shown), in list order.
std::vector<fort::FightSoldierInfo> usedSoldierKinds(const std::vector<fort::FightSoldierInfo>& used);
// Where the first icon of a row of that many kinds stands on a panel that
// wide: the row is centred for all of them, though at most nine are drawn.
int firstIconX(int panelWidth, int kinds);

}  // namespace score_rules
