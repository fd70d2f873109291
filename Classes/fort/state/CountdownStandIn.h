#pragma once

// TEMPORARY: stands in for the building's countdown display until
// fort::Building::setTime lands; then every call becomes building->setTime.

namespace fort {

class Building;

inline void showCountdown(Building* building, int total, int remain, bool blocked) {
    (void)building;
    (void)total;
    (void)remain;
    (void)blocked;
}

}  // namespace fort
