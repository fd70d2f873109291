#pragma once

#include <vector>

namespace fort {
struct TaskInfo;
}

// The task list's arithmetic: which task each row shows, what marks and
// buttons it carries, the awards it lists, where the list rests and what
// the go button points at.
namespace task_list {

constexpr int kRows = 23;
constexpr float kRowHeight = 106;

// Row 0 is task 23 and row 22 task 1, so the chain reads from task 1 at the
// top (the table fills bottom-up).
int taskIdOfRow(int row);
// The chain's slot of the row: task number minus 1.
int slotOfRow(int row);
// The row of a task number 1 to 23; -1 outside.
int rowOfTask(int taskNumber);

enum class Mark {
    None,          // locked: title and awards only
    Go,            // current: the go button
    Tick,          // completed
    TickAndClaim,  // completed and current: the claim button too
};

// What a row shows by its slot's state (0 locked, 1 current, 2 completed)
// and the chain's current task id.
Mark markOf(int row, int slotState, int currentTaskId);

// One award the row lists: its money code (1 gold, 2 grain, 0 gems), its
// amount and its place among the awards shown (0, 1, 2).
struct Award {
    int moneyCode;
    int amount;
    int place;
};
// The row's awards above 0, in the order gold, grain, gems.
std::vector<Award> awardsOf(const fort::TaskInfo& row);

// The content offset that puts the current task's row lowest in view, the
// rows before it above (tasks 1 to 5 for the first five tasks).
float scrollOffsetFor(int currentTaskId);

// What the go button of a task points at.
enum class Pointer {
    Nothing,
    Building,      // the map's building of `kind` at its highest level
    AttackButton,  // a battle to win: the HUD's attack button
    ShopButton,    // something to build: the HUD's shop button
};
struct GoTarget {
    Pointer pointer;
    int kind;  // for Building
};
GoTarget goTargetOf(int taskNumber);

}  // namespace task_list
