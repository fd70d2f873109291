#include "fort/task/TaskMgr.h"

namespace fort {

TaskMgr& TaskMgr::getSingleton() {
    static TaskMgr tasks;
    return tasks;
}

}  // namespace fort
