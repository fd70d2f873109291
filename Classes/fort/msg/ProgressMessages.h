#pragma once

#include <json/forwards.h>

namespace fort {

// The server messages that carry the progress of the task chain, the
// achievements and the activities; the player state's message dispatch
// hands each kind to its handler.
namespace progress_messages {

// "taskinfo": the current task ("taskid") and its state ("state"); the
// chain's slots are rebuilt.
void onTaskInfo(const Json::Value& message);
// "useractivityinfo": for every group and line of the stage grid, the stages
// claimed under "t0-%dt1-%d" (missing: 0); the current stage is one more.
// A count below 0 (or too large to step past) is refused and logged.
void onUserActivityInfo(const Json::Value& message);

}  // namespace progress_messages

}  // namespace fort
