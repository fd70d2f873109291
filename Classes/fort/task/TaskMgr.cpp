/*
 * Loads the task rows into a map keyed by task id and derives the chain's slots from the current
 * task id and state. Those two fields have to be set before init() runs, since it rebuilds every
 * slot from them. Completion is decided in task_rules, from the current ProgressHost and the two
 * counters kept here.
 */
#include "fort/task/TaskMgr.h"

#include "engine/base/Log.h"
#include "fort/task/ProgressHost.h"
#include "fort/task/TaskRules.h"

namespace fort {

namespace {

struct Column {
    const char* name;
    int TaskInfo::*field;
};

const Column kColumns[] = {
    {"taskid", &TaskInfo::taskid},           {"awardGold", &TaskInfo::awardGold},
    {"awardOil", &TaskInfo::awardOil},       {"awardGem", &TaskInfo::awardGem},
    {"soliderid", &TaskInfo::soliderid},     {"solidernums", &TaskInfo::solidernums},
    {"buildingid", &TaskInfo::buildingid},   {"buildinglevel", &TaskInfo::buildinglevel},
    {"buildingnums", &TaskInfo::buildingnums}, {"speed", &TaskInfo::speed},
    {"attack", &TaskInfo::attack},
};

}  // namespace

TaskMgr& TaskMgr::getSingleton() {
    // The constructor reads no file, so the load sits in this initializer: it runs once, before
    // the first caller gets the table.
    static TaskMgr* const tasks = [] {
        static TaskMgr table;
        table.load(kFileName);
        return &table;
    }();
    return *tasks;
}

TaskMgr::~TaskMgr() {
    release();
}

const TaskInfo* TaskMgr::getNode(int taskId) const {
    const auto found = m_rows.find(taskId);
    return found == m_rows.end() ? nullptr : &found->second;
}

void TaskMgr::onLoadEnd() {
    for (const Column& column : kColumns) {
        checkColumns({column.name});
    }
    checkColumns({"info"});
    for (int row = 1; row < getHeight(); ++row) {
        if (!readKey("taskid", row)) {
            continue;
        }
        TaskInfo info;
        for (const Column& column : kColumns) {
            info.*column.field = readInt(column.name, row);
        }
        info.info = readText("info", row);
        m_rows.emplace(info.taskid, info);
    }
}

void TaskMgr::init() {
    using namespace task_rules;
    clearTaskList();
    m_taskSlots.assign(kTaskCount, TaskInfo());
    // An id past the end becomes 10024, so current is 24: the loop completes slots 1 to 23 and the
    // last setSlotState call falls outside and does nothing.
    if (m_taskId > kAllDoneId) {
        m_taskId = kAllDoneId;
    }
    if (m_taskId == 0) {
        return;
    }
    if (m_taskId < kFirstTaskId) {
        engine::logWarning("task chain: task id %d is not in the chain; every task stays locked", m_taskId);
        return;
    }
    // taskNumber() would give 0 for 10024 and lose the finished chain, hence the plain
    // subtraction.
    const int current = m_taskId - 10000;  // 1 to 24
    for (int number = 1; number < current; ++number) {
        setSlotState(number, TaskInfo::kCompleted);
    }
    // A task the server holds completed stays so: the test that passed (the
    // soldiers, the win) may not pass again, and its award is still owed.
    setSlotState(current, m_taskState == TaskInfo::kCompleted ? TaskInfo::kCompleted : TaskInfo::kCurrent);
}

// The speed-up flag and the win count belong to the current task, so asking about another task's
// id still tests it with these values.
bool TaskMgr::bFinish(int taskId) {
    return task_rules::isDone(task_rules::taskNumber(taskId), ProgressHost::current(), m_speedUpDone != 0,
                              m_battlesWon);
}

int TaskMgr::slotState(int index) const {
    if (index < 0 || index >= static_cast<int>(m_taskSlots.size())) {
        return TaskInfo::kLocked;
    }
    return m_taskSlots[static_cast<std::size_t>(index)].state;
}

// Numbers outside the slots are ignored, which getAward() relies on when it steps past task 23, as
// does any call made before init() has sized the list.
void TaskMgr::setSlotState(int taskNumber, int state) {
    if (taskNumber >= 1 && taskNumber <= static_cast<int>(m_taskSlots.size())) {
        m_taskSlots[static_cast<std::size_t>(taskNumber - 1)].state = state;
    }
}

void TaskMgr::markCompleted() {
    m_taskState = TaskInfo::kCompleted;
    setSlotState(task_rules::taskNumber(m_taskId), TaskInfo::kCompleted);
}

void TaskMgr::clearTaskList() {
    m_taskSlots.clear();
}

void TaskMgr::release() {
    m_rows.clear();
    // The qualified name is needed: a plain release() would call this method again without end.
    CheckedTable::release();
    clearTaskList();
}

}  // namespace fort
