#pragma once

#include <vector>

#include "fort/state/TroophousingSoldierInfo.h"

namespace fort {

// One troop housing and the soldiers in it.
struct TroophousingInfo {
    int index = 0;     // the building record's troophousingIndex
    int capacity = 0;  // housing space ("maxnums")
    std::vector<TroophousingSoldierInfo> entries;
    bool changed = false;  // differs from what the server last received
};

}  // namespace fort
