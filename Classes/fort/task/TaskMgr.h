#pragma once

#include <map>
#include <vector>

#include "fort/task/TaskInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

class QuickTaskView;

// The beginner task chain: the rows of "task.csv", the server's current task
// and its state, the completion test of the current task, its award and the
// move to the next task. The server keeps the current task; every change is
// reported to it. Nothing runs before the tutorial is finished. Main thread only.
class TaskMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "task.csv";

    // Built on first use, which reads "task.csv".
    static TaskMgr& getSingleton();

    // An empty chain that has read no table.
    TaskMgr() : CheckedTable(kFileName) {}
    ~TaskMgr() override;

    // The row of a task id, or null.
    const TaskInfo* getNode(int taskId) const;

    // Rebuilds the slots from the current task id: earlier tasks completed,
    // the current one current (completed when the server holds it so),
    // later ones locked. An id outside the chain leaves every slot locked.
    void init();
    // The completion test of a task; an id outside the chain never completes.
    bool bFinish(int taskId);
    // Once the tutorial is finished, tests the current task. A task that
    // turns completed is reported to the server once and shown on the HUD;
    // it stays completed until claimed.
    void refresh();
    // Pays the current task's award and moves to the next task, which is
    // tested at once. Refused (logged) while no task of the chain is current
    // or the current one is not completed.
    void getAward();

    // A construction was finished with gems: counts for the speed-up tasks
    // (10002, 10004, 10008, 10010, 10012), then tests the current task.
    void onFastBuilding();
    // The result screen showed a won battle that was not a campaign stage:
    // counts for the battle tasks (10006, 10013, 10016) and tests the task.
    void onBattleWon();

    // The state of slot 0 to 22 (task number minus 1); locked outside.
    int slotState(int index) const;

    // The HUD's quick-task signals (not owned; null for none).
    void setQuickTaskView(QuickTaskView* view) { m_quickTask = view; }

    // Deletes the slots.
    void clearTaskList();
    // Forgets the rows and the slots, then releases the table.
    void release();

    // The chain: slot k is task number k + 1; only its state is used.
    std::vector<TaskInfo> m_taskSlots;
    // A construction was finished with gems during the current task.
    int m_speedUpDone = 0;
    // From the server's "taskinfo"; 0 before the first one.
    int m_taskId = 0;
    // 1 in progress, 2 completed.
    int m_taskState = 0;
    // Battles won during the current task.
    int m_battlesWon = 0;
    std::map<int, TaskInfo> m_rows;

protected:
    // A task id already present keeps its earlier row; a row without one is
    // skipped.
    void onLoadEnd() override;

private:
    void setSlotState(int taskNumber, int state);
    void markCompleted();
    void payAward(int taskNumber) const;

    QuickTaskView* m_quickTask = nullptr;
};

}  // namespace fort
