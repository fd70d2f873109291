// The rewards as the printout shows them: the current beginner task, every
// achievement's counter and stars, the activity stages claimed per board
// line, and the levels whose level-up reward was paid.
#include <set>
#include <string>

#include "fort/state/LogicInfo.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskInfo.h"
#include "fort/task/TaskMgr.h"
#include "fort/task/TaskRules.h"
#include "fort/util/Utils.h"
#include "host/Printout.h"

namespace host {

namespace {

// An id past the last task is tested before the number, so a finished list reads "every task done"
// even if taskNumber() gives 0 for it.
std::string taskLine() {
    const fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    const int number = fort::task_rules::taskNumber(tasks.m_taskId);
    std::string line = "task      " + std::to_string(tasks.m_taskId);
    if (tasks.m_taskId > fort::task_rules::kLastTaskId) {
        return line + ", every task done\n";
    }
    if (number == 0) {
        return line + ", none\n";
    }
    line += " (" + std::to_string(number) + " of " + std::to_string(fort::task_rules::kTaskCount) + ")";
    // Every state other than kCompleted reads as in progress.
    return line + (tasks.m_taskState == fort::TaskInfo::kCompleted ? ", completed, to claim\n" : ", in progress\n");
}

// One index, kind, selects the name, counter, stars and claim flag, so the four must keep the same
// order of kinds.
std::string achievementLines(const fort::LogicInfo& state) {
    std::string text;
    for (int kind = 0; kind < fort::AchievementInfo::kKinds; ++kind) {
        const int stars = state.getAchievementStar(kind);
        text += "  achievement " + std::to_string(kind) + " " + fort::getAchievementString(kind) + ": " +
                std::to_string(state.getAchievementVal(kind)) + ", " + std::to_string(stars) +
                (stars == 1 ? " star" : " stars") + (state.canRequireAchievementAward(kind) ? ", to claim" : "") +
                "\n";
    }
    return text;
}

std::string activityLine() {
    const fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
    std::string line = "activity  stages claimed:";
    for (std::size_t i = 0; i < activities.m_stageCounts.size(); ++i) {
        const int type1 = static_cast<int>(i) + 1;
        line += " line " + std::to_string(type1) + " " + std::to_string(activities.getStage(1, type1) - 1) + "/" +
                std::to_string(activities.m_stageCounts[i]) + (i + 1 < activities.m_stageCounts.size() ? "," : "");
    }
    return line + "\n";
}

std::string levelLine() {
    std::string line = "levels    rewards paid:";
    // A reference into the singleton, not a copy. The set yields the levels in ascending order,
    // each once.
    const std::set<int>& paid = fort::ActivityMgr::getSingleton().m_levelRewards.paid();
    if (paid.empty()) {
        return line + " none\n";
    }
    for (const int level : paid) {
        line += " " + std::to_string(level);
    }
    return line + "\n";
}

}  // namespace

// Each part ends with its own line break, so the parts can be joined as they are; a new part has
// to do the same.
std::string describeRewards(const fort::LogicInfo& state) {
    return taskLine() + "achievements\n" + achievementLines(state) + activityLine() + levelLine();
}

}  // namespace host
