#pragma once

#include <string>

namespace fort {

// One row of "task.csv", and one slot of the chain (of a slot only `state`
// is used).
struct TaskInfo {
    enum State {
        kLocked = 0,
        kCurrent = 1,
        kCompleted = 2,
    };

    int taskid = 0;
    int awardGold = 0;  // the awards the task list shows
    int awardOil = 0;
    int awardGem = 0;
    // Read and kept; the completion tests are fixed by task number.
    int soliderid = 0;
    int solidernums = 0;
    int buildingid = 0;
    int buildinglevel = 0;
    int buildingnums = 0;
    int speed = 0;
    int attack = 0;
    std::string info;  // the title in the task list
    int state = kLocked;
};

}  // namespace fort
