#pragma once

#include <string>

namespace fort {

// One stage of an activity line, a row of "activity.csv".
struct ActivityInfo {
    int id = 0;     // orders the stages of a line
    int type0 = 0;  // 0 level-up rewards, 1 activity board
    int type1 = 0;  // line number within the group, from 1
    std::string name0;  // read and kept
    std::string name1;  // the line's name on the board
    std::string valtype0;  // condition keys (ActivityMgr::getTypeVal)
    std::string valtype1;
    int val0 = 0;  // condition targets
    int val1 = 0;
    int gold = 0;  // rewards
    int oil = 0;
    int gems = 0;
    int hun = 0;  // soul
    int exp = 0;  // hero experience for the stored pool
};

}  // namespace fort
