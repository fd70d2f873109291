/*
 * Unpacks three kinds of server progress message into the game's records. The message kind picks
 * the handler, which reads its fields by key with getAsInt. Task and activity progress goes into
 * the TaskMgr and ActivityMgr singletons, so those handlers leave the given LogicInfo alone;
 * achievement progress is written to it.
 */
#include "fort/msg/ProgressMessages.h"

#include <json/value.h>

#include <climits>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/Utils.h"

namespace fort {
namespace progress_messages {

bool dispatch(LogicInfo& state, const std::string& cid, const Json::Value& message) {
    if (cid == "taskinfo") {
        onTaskInfo(state, message);
    } else if (cid == "achievement") {
        onAchievement(state, message);
    } else if (cid == "useractivityinfo") {
        onUserActivityInfo(state, message);
    } else {
        return false;
    }
    return true;
}

void onTaskInfo(LogicInfo&, const Json::Value& message) {
    TaskMgr& tasks = TaskMgr::getSingleton();
    tasks.m_taskId = getAsInt(message["taskid"]);
    tasks.m_taskState = getAsInt(message["state"]);
    // Comes after both assignments, because the slots are rebuilt from the id and state just
    // stored.
    tasks.init();
}

void onUserActivityInfo(LogicInfo&, const Json::Value& message) {
    ActivityMgr& activities = ActivityMgr::getSingleton();
    for (int type0 = 1; type0 <= activities.m_maxType0; ++type0) {
        for (int type1 = 1; type1 <= activities.m_maxType1; ++type1) {
            char key[32];
            std::snprintf(key, sizeof(key), "t0-%dt1-%d", type0, type1);
            const int claimed = getAsInt(message[key]);
            // INT_MAX would overflow in the addition below; 0 claimed gives stage 1, 3 claimed
            // gives stage 4.
            if (claimed < 0 || claimed == INT_MAX) {
                engine::logWarning("useractivityinfo: %d stages claimed under %s refused", claimed, key);
                continue;
            }
            activities.setStage(type0, type1, claimed + 1);
        }
    }
}

void onAchievement(LogicInfo& state, const Json::Value& message) {
    for (int kind = 0; kind < AchievementInfo::kKinds; ++kind) {
        const std::string key = getAchievementString(kind);
        const std::size_t index = static_cast<std::size_t>(kind);
        // Stored before the stars are checked, so a kind whose stars are refused still gets its
        // new counter.
        state.m_achievementVals[index] = getAsInt(message[key]);
        const int stars = getAsInt(message[key + "_star"]);
        if (stars < 0 || stars >= AchievementInfo::kMaxSteps) {
            engine::logWarning("achievement: %d stars of %s refused", stars, key.c_str());
            continue;
        }
        state.m_achievementStars[index] = stars;
    }
    // Called once, after the loop, and also when some star counts were refused.
    state.onAchievementChg();
}

}  // namespace progress_messages
}  // namespace fort
