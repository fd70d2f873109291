// The chain's moves: the test of the current task, the claim and the hooks
// through which the player state and the result screen count for it.
#include "engine/base/Log.h"
#include "fort/net/HttpClient.h"
#include "fort/task/ProgressHost.h"
#include "fort/task/QuickTaskView.h"
#include "fort/task/TaskMgr.h"
#include "fort/task/TaskRules.h"

namespace fort {

void TaskMgr::refresh() {
    if (ProgressHost::current().tutorialStep() != ProgressHost::kTutorialDone ||
        task_rules::taskNumber(m_taskId) == 0) {
        return;
    }
    // A completed task stays completed until its award is claimed: a test
    // that no longer passes (the soldiers went to battle) takes nothing back.
    if (m_taskState != TaskInfo::kCompleted) {
        if (!bFinish(m_taskId)) {
            m_taskState = TaskInfo::kCurrent;
            return;
        }
        // The server hears of a completion once, not at every later test.
        markCompleted();
        HttpClient::getSingleton().updTask();
    }
    if (m_quickTask) {
        m_quickTask->showQuickTask(true);
    }
}

void TaskMgr::getAward() {
    using namespace task_rules;
    const int number = taskNumber(m_taskId);
    if (number == 0) {
        engine::logWarning("task chain: no task of the chain is current (task id %d); nothing to claim", m_taskId);
        return;
    }
    if (m_taskState != TaskInfo::kCompleted) {
        engine::logWarning("task chain: task %d is not completed; nothing to claim", m_taskId);
        return;
    }
    payAward(number);
    setSlotState(number, TaskInfo::kCompleted);
    ++m_taskId;
    m_taskState = TaskInfo::kCurrent;
    setSlotState(number + 1, TaskInfo::kCurrent);
    HttpClient::getSingleton().updTask();
    if (m_taskId > kLastTaskId) {
        if (m_quickTask) {
            m_quickTask->hideQuickTask();
        }
        return;
    }
    m_speedUpDone = 0;
    m_battlesWon = 0;
    refresh();
}

void TaskMgr::payAward(int taskNumber) const {
    ProgressHost& game = ProgressHost::current();
    for (const task_rules::Payment& payment : task_rules::award(taskNumber)) {
        game.chgMoney(payment.moneyCode, payment.amount);
    }
}

void TaskMgr::onFastBuilding() {
    switch (m_taskId) {
        case 10002:
        case 10004:
        case 10008:
        case 10010:
        case 10012:
            m_speedUpDone = 1;
            refresh();
            break;
        default:
            break;
    }
}

void TaskMgr::onBattleWon() {
    switch (m_taskId) {
        case 10006:
        case 10013:
        case 10016:
            ++m_battlesWon;
            refresh();
            break;
        default:
            break;
    }
}

}  // namespace fort
