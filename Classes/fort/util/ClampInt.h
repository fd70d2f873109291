#pragma once

#include <climits>
#include <cstdint>

namespace fort {

// A 64-bit sum or product brought back into a signed 32-bit field.
inline int clampToInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

}  // namespace fort
