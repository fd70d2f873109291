// Beginner tasks, achievements and activities: the current task, the
// achievement counters and star counts, the stages claimed per activity line.
#include <json/value.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "fort/msg/MsgHandlerTable.h"
#include "fort/msg/MsgReader.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/Utils.h"

namespace fort {

namespace {

// The current task and its state; the chain's slots are rebuilt from them.
void onTaskInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "taskinfo");
    TaskMgr& tasks = TaskMgr::getSingleton();
    tasks.m_taskId = read.number("taskid");
    tasks.m_taskState = read.number("state");
    tasks.init();
}

// Every kind's counter under its key and its star count under the key with
// "_star"; all replace the stored ones, even lower. A star count outside 0 to
// 99 names no step: the kind keeps its stars.
void onAchievement(LogicInfo& state, const Json::Value& message) {
    MsgReader read(message, "achievement");
    for (int kind = 0; kind < AchievementInfo::kKinds; ++kind) {
        const std::string key = getAchievementString(kind);
        const std::string starKey = key + "_star";
        const std::size_t index = static_cast<std::size_t>(kind);
        state.m_achievementVals[index] = read.number(key.c_str());
        const int stars = read.number(starKey.c_str());
        if (stars < 0 || stars >= AchievementInfo::kMaxSteps) {
            engine::logWarning("server message achievement: \"%s\" %d refused, the stars stay", starKey.c_str(),
                               stars);
            continue;
        }
        state.m_achievementStars[index] = stars;
    }
    state.onAchievementChg();
}

// The levels whose level-up reward was paid, a list under "paidlevels";
// without the key the record stays. Levels outside the rewarded ones are
// dropped (logged).
void readPaidLevels(const Json::Value& message, LevelRewards& rewards) {
    const Json::Value& list = message["paidlevels"];
    if (list.isNull()) {
        return;
    }
    if (!list.isArray()) {
        engine::logWarning("server message useractivityinfo: \"paidlevels\" is no list; the paid levels stay");
        return;
    }
    std::set<int> paid;
    for (const Json::Value& entry : list) {
        const int level = entry.isInt() ? entry.asInt() : 0;
        if (level < 1 || level > LevelRewards::kLastLevel) {
            engine::logWarning("server message useractivityinfo: a paid level that is no level 1 to %d dropped",
                               LevelRewards::kLastLevel);
            continue;
        }
        paid.insert(level);
    }
    rewards.setPaid(paid);
}

// For every line of the stage grid the stages claimed under "t0-%dt1-%d"
// (missing: 0); the current stage is one more. A count below 0, or one past
// which no stage can follow, is refused for its line.
void onUserActivityInfo(LogicInfo&, const Json::Value& message) {
    MsgReader read(message, "useractivityinfo");
    ActivityMgr& activities = ActivityMgr::getSingleton();
    for (int type0 = 1; type0 <= activities.m_maxType0; ++type0) {
        for (int type1 = 1; type1 <= activities.m_maxType1; ++type1) {
            char key[32];
            std::snprintf(key, sizeof(key), "t0-%dt1-%d", type0, type1);
            const int claimed = read.number(key);
            if (claimed < 0 || claimed == INT_MAX) {
                engine::logWarning("server message useractivityinfo: \"%s\" %d refused, the line keeps its stage",
                                   key, claimed);
                continue;
            }
            activities.setStage(type0, type1, claimed + 1);
        }
    }
    readPaidLevels(message, activities.m_levelRewards);
}

}  // namespace

void addProgressMsgs(MsgHandlerTable& table) {
    table.add("taskinfo", onTaskInfo);
    table.add("achievement", onAchievement);
    table.add("useractivityinfo", onUserActivityInfo);
}

}  // namespace fort
