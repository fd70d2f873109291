#pragma once

#include <array>

namespace fort {

// The laboratory record: up to ten researches, one per soldier kind.
struct SoldierUpgradeInfo {
    static constexpr int kMaxEntries = 10;

    int offTime = 0;   // offline seconds of the server's last laboratory message
    int recvTime = 0;  // when that message arrived
    int count = 0;     // entries in use, 0 to kMaxEntries
    int remainMs = 0;  // frame time not yet counted as a whole second
    std::array<int, kMaxEntries> ids{};    // target unit ids
    std::array<int, kMaxEntries> times{};  // seconds left; 0 is a completed research
    bool changed = false;  // differs from what the server last received
};

}  // namespace fort
