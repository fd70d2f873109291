#pragma once

#include <json/forwards.h>

#include <string>

namespace fort {

class LogicInfo;

// The server messages that carry the progress of the task chain, the
// achievements and the activities; the player state's message dispatch
// hands each kind to its handler.
namespace progress_messages {

// Hands a kind of this family to its handler; false for any other kind.
bool dispatch(LogicInfo& state, const std::string& cid, const Json::Value& message);

// "taskinfo": the current task ("taskid") and its state ("state"); the
// chain's slots are rebuilt.
void onTaskInfo(LogicInfo& state, const Json::Value& message);
// "useractivityinfo": for every group and line of the stage grid, the stages
// claimed under "t0-%dt1-%d" (missing: 0); the current stage is one more.
// A count below 0 (or too large to step past) is refused and logged.
void onUserActivityInfo(LogicInfo& state, const Json::Value& message);
// "achievement": every kind's counter under its key and its star count under
// the key with "_star"; all replace the stored ones, then the achievement
// notifications. A star count outside 0 to 99 names no step: it is refused
// (logged) and the kind keeps its stars.
void onAchievement(LogicInfo& state, const Json::Value& message);

}  // namespace progress_messages

}  // namespace fort
