#pragma once

namespace fort {

// The HUD's quick-task button as the task chain drives it.
class QuickTaskView {
public:
    virtual ~QuickTaskView() = default;
    // The current task is completed and can be claimed (or shown again).
    virtual void showQuickTask(bool completed) = 0;
    // Every task has been claimed.
    virtual void hideQuickTask() = 0;
};

}  // namespace fort
