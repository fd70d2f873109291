/*
 * Reads the pool size from a table indexed by hall level minus one, after a range check that keeps
 * other levels from indexing outside it.
 */
#include "fort/card/HeroPool.h"

namespace fort {

namespace hero_pool {

int capacity(int hallLevel) {
    constexpr int kCapacity[kHallLevels] = {500, 800, 1200, 1700, 2300, 3000, kTopCapacity};
    return hallLevel >= 1 && hallLevel <= kHallLevels ? kCapacity[hallLevel - 1] : 0;
}

}  // namespace hero_pool

}  // namespace fort
