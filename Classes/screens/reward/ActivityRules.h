#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fort/task/ActivityInfo.h"

// The activity board's and the level-up popup's arithmetic: a line's stage
// by its number (bounded), a line's progress, the texts of conditions and
// progress, and the reward slots a stage fills.
namespace activity_board {

// Stage n (from 1) of a line, or null when the line has no such stage (an
// empty line, n at 0 or below, n past the last stage).
const fort::ActivityInfo* stageAt(const std::vector<fort::ActivityInfo>& stages, int n);

// A condition key's value now.
using ValueOf = std::function<int(const std::string& key)>;

constexpr int kNoLine = -1;    // the line has no stages
constexpr int kNoStage = -2;   // the line has no such stage (all claimed)
// 0, 50 or 100: half for each condition of the stage that holds.
int progressOf(const std::vector<fort::ActivityInfo>& stages, int stage, const ValueOf& valueOf);
// "完成" for 100, "" for a line without stages, "无" for one without the
// stage, else the percentage.
std::string percentText(int progress);

// The condition as the board states it ("主基地等级:3 级"); "" for a key it
// does not know.
std::string conditionText(const std::string& key, int target);
// "value/target" while short of it, else "完成".
std::string progressText(int value, int target);
// Both conditions of the stage hold.
bool stageMet(const fort::ActivityInfo& stage, const ValueOf& valueOf);

// One reward of a stage: its icon and amount.
struct Reward {
    std::string icon;
    int amount;
};
// Every reward above 0, in the order gold, grain, gems, soul, hero
// experience: up to five, one slot each.
std::vector<Reward> rewardsOf(const fort::ActivityInfo& stage);
constexpr int kRewardSlots = 5;

// The name on a line's button: that of its current stage, or of its last
// stage when every stage is claimed; "" for a line without stages.
std::string lineLabel(const std::vector<fort::ActivityInfo>& stages, int currentStage);

}  // namespace activity_board
