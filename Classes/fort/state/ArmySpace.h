#pragma once

#include <cstdint>

#include "fort/unit/PersonMgr.h"

namespace fort {

// Housing space a queue's or housing's entries take by the unit table;
// units without a row take none.
template <class Entries>
std::int64_t unitTableSpace(const Entries& entries) {
    const PersonMgr& units = PersonMgr::getSingleton();
    std::int64_t space = 0;
    for (const auto& entry : entries) {
        if (const SoldierInfo* const row = units.getSoldierInfo(entry.soldierId)) {
            space += static_cast<std::int64_t>(entry.count) * row->HousingSpace;
        }
    }
    return space;
}

}  // namespace fort
