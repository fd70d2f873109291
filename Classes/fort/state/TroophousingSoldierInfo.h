#pragma once

namespace fort {

// One housed soldier kind.
struct TroophousingSoldierInfo {
    int soldierId = 0;
    int count = 0;
    int housingSpace = 0;  // per unit
};

}  // namespace fort
