#pragma once

#include <array>
#include <string>

namespace fort {

// One player's record as the server keeps it: the player's own, or the
// opponent's being raided, visited or replayed. Every number starts at 0.
struct UserInfo {
    std::string uname;   // URL-decoded on receipt
    std::string handle;  // login handle, sent back in every credentialed request
    int uid = 0;
    int sessionid = 0;   // the login's id, sent back with the handle
    int curlevel = 0;
    int exp = 0;
    int gold = 0;
    int oil = 0;  // grain
    int gem = 0;
    int cup = 0;  // trophies
    // Capacities; for a raided opponent the lootable totals.
    int maxGold = 0;
    int maxOil = 0;
    int prottime = 0;  // end of the shield, seconds since the epoch
    int protLeft = 0;  // shield seconds left at receipt, never below 0
    int busyWorkers = 0;
    int workers = 0;       // completed worker huts
    int barrackLevel = 0;  // highest barracks level
    // The unit id (kind x 100 + level) reached per upgraded soldier kind, one
    // slot per kind, 0 for a free slot.
    std::array<int, 10> soldierLevels{};
    int mask = 0;  // bit 0: the rating reward has been taken
};

}  // namespace fort
