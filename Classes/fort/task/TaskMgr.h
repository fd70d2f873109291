#pragma once

namespace fort {

// The beginner task chain: so far its current task and that task's state,
// which the message handling writes and the task request sends.
class TaskMgr {
public:
    static TaskMgr& getSingleton();

    int m_taskId = 0;
    int m_taskState = 0;

private:
    TaskMgr() = default;
};

}  // namespace fort
