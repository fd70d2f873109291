#pragma once

#include <vector>

#include "fort/state/BarrackSoldierInfo.h"

namespace fort {

// One barracks' training queue.
struct BarrackInfo {
    int index = 0;        // the building record's barrackIndex
    int offTime = 0;      // progress the server reports on top of refreshTime
    int refreshTime = 0;  // last refresh, seconds since the epoch
    int lastTime = 0;     // seconds left for the unit at the head ("lasttime")
    int capacity = 0;     // housing space the queue may hold
    int msAccumulator = 0;
    std::vector<BarrackSoldierInfo> entries;  // in training order
    bool changed = false;  // differs from what the server last received
};

}  // namespace fort
