/*
 * Derives the build time in seconds and the capacity per money code from a table row's plain
 * fields.
 */
#include "fort/table/BuildingInfo.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace fort {

int BuildingInfo::buildSeconds() const {
    // Summed in 64 bits because int would overflow: 30000 days are 2592000000 seconds, which the
    // clamp turns into INT_MAX.
    const std::int64_t seconds = static_cast<std::int64_t>(buildTimeD) * 86400 +
                                 static_cast<std::int64_t>(buildTimeH) * 3600 +
                                 static_cast<std::int64_t>(buildTimeM) * 60;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, INT_MAX));
}

int BuildingInfo::capacityOf(int moneyCode) const {
    switch (moneyCode) {
        case MoneyCode::Gold:
            return maxStoredGold;
        case MoneyCode::Oil:
            return maxStoredElixir;
        default:
            return 0;
    }
}

}  // namespace fort
