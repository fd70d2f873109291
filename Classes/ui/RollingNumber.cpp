/*
 * Reads the number at the start of a text and moves a shown number one step towards a target. Both
 * step functions share towards and differ only in how they close the last 5. The functions keep no
 * state, so the caller passes in the number shown last.
 */
#include "ui/RollingNumber.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace rolling {

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

std::int32_t towards(std::int32_t shown, std::int32_t target, bool snapNear) {
    // Taken in 64 bits because the distance between the two 32-bit limits does not fit in 32.
    const std::int64_t gap = static_cast<std::int64_t>(target) - shown;
    const std::int64_t size = gap < 0 ? -gap : gap;
    if (size == 0) {
        return shown;
    }
    // From 0 to 100 the steps show 20, 36, 48. A gap of 6 still moves by 1, and the move is at
    // most the gap, so the target is not overshot.
    std::int64_t move = size / 5;
    if (size <= 5) {
        move = snapNear ? size : 1;
    }
    return static_cast<std::int32_t>(gap < 0 ? shown - move : shown + move);
}

}  // namespace

std::int32_t leadingNumber(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::int64_t value = 0;
    for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Holding at 2147483648 keeps long digit runs from overflowing and still lets the lowest
        // value, -2147483648, through.
        if (value > kMax + 1) {
            value = kMax + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    return static_cast<std::int32_t>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

std::int32_t stepSnapping(std::int32_t shown, std::int32_t target) {
    return towards(shown, target, true);
}

std::int32_t stepByOne(std::int32_t shown, std::int32_t target) {
    return towards(shown, target, false);
}

}  // namespace rolling
