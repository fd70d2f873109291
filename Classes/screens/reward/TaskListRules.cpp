/*
 * Pure calculations behind the task list, with no state of their own. Rows count from the bottom
 * of the table, so row and task number run in opposite directions, and the conversions here must
 * stay in step with each other.
 */
#include "screens/reward/TaskListRules.h"

#include <algorithm>
#include <utility>

#include "fort/task/TaskInfo.h"

namespace task_list {

namespace {

constexpr int kLastTaskId = 10023;
constexpr int kFirstShown = 5;  // the lowest row the list rests on is that of task 5 or later

}  // namespace

// Row 0 gives 10023 and row 22 gives 10001.
int taskIdOfRow(int row) {
    return kLastTaskId - row;
}

int slotOfRow(int row) {
    return kRows - 1 - row;
}

// Task 23 gives row 0 and task 1 gives row 22.
int rowOfTask(int taskNumber) {
    return taskNumber >= 1 && taskNumber <= kRows ? kRows - taskNumber : -1;
}

Mark markOf(int row, int slotState, int currentTaskId) {
    switch (slotState) {
        case fort::TaskInfo::kCurrent:
            return Mark::Go;
        case fort::TaskInfo::kCompleted:
            return taskIdOfRow(row) == currentTaskId ? Mark::TickAndClaim : Mark::Tick;
        default:
            return Mark::None;
    }
}

std::vector<Award> awardsOf(const fort::TaskInfo& row) {
    std::vector<Award> awards;
    const std::pair<int, int> columns[] = {{1, row.awardGold}, {2, row.awardOil}, {0, row.awardGem}};
    for (const auto& [code, amount] : columns) {
        if (amount > 0) {
            // The place is the count so far, so zero awards leave no gap: gold 0, grain 50, gems
            // 10 gives grain place 0 and gems place 1.
            awards.push_back({code, amount, static_cast<int>(awards.size())});
        }
    }
    return awards;
}

float scrollOffsetFor(int currentTaskId) {
    // Task 10010 gives 10 and an offset of 1060 - 2438 = -1378. Task 10003 is raised to 5, giving
    // -1908.
    const int row = std::clamp(currentTaskId % 10000, kFirstShown, kRows);
    return kRowHeight * static_cast<float>(row) - kRowHeight * kRows;
}

GoTarget goTargetOf(int taskNumber) {
    switch (taskNumber) {
        case 1: return {Pointer::Building, 203};
        case 3: return {Pointer::Building, 205};
        case 5:
        case 7:
        case 15: return {Pointer::Building, 302};
        case 8:
        case 21: return {Pointer::Building, 101};
        case 17: return {Pointer::Building, 206};
        case 18: return {Pointer::Building, 204};
        case 19:
        case 23: return {Pointer::Building, 201};
        case 6:
        case 13:
        case 16: return {Pointer::AttackButton, 0};
        case 9:
        case 11:
        case 14:
        case 20:
        case 22: return {Pointer::ShopButton, 0};
        default: return {Pointer::Nothing, 0};
    }
}

}  // namespace task_list
