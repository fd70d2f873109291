#pragma once

namespace fort {

// One entry of a training queue.
struct BarrackSoldierInfo {
    int soldierId = 0;
    int count = 0;
    int trainingSeconds = 0;  // per unit
};

}  // namespace fort
