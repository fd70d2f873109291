#include "fort/msg/ProgressMessages.h"

#include <json/value.h>

#include <climits>
#include <cstdio>

#include "engine/base/Log.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/Utils.h"

namespace fort {
namespace progress_messages {

void onTaskInfo(const Json::Value& message) {
    TaskMgr& tasks = TaskMgr::getSingleton();
    tasks.m_taskId = getAsInt(message["taskid"]);
    tasks.m_taskState = getAsInt(message["state"]);
    tasks.init();
}

void onUserActivityInfo(const Json::Value& message) {
    ActivityMgr& activities = ActivityMgr::getSingleton();
    for (int type0 = 1; type0 <= activities.m_maxType0; ++type0) {
        for (int type1 = 1; type1 <= activities.m_maxType1; ++type1) {
            char key[32];
            std::snprintf(key, sizeof(key), "t0-%dt1-%d", type0, type1);
            const int claimed = getAsInt(message[key]);
            if (claimed < 0 || claimed == INT_MAX) {
                engine::logWarning("useractivityinfo: %d stages claimed under %s refused", claimed, key);
                continue;
            }
            activities.setStage(type0, type1, claimed + 1);
        }
    }
}

}  // namespace progress_messages
}  // namespace fort
