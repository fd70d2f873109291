/*
 * Adds a constant to a process-wide counter, even for n <= 0, then takes it modulo n.
 */
#include "fort/object/WarRandStandIn.h"

#include <cstdint>

namespace fort {

int warRandStandIn(int n) {
    static std::uint32_t state = 1403210;
    state += 2531011u;
    return n > 0 ? static_cast<int>(state % static_cast<std::uint32_t>(n)) : 0;
}

}  // namespace fort
