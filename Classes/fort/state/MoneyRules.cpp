/*
 * Computes money, price and production values without keeping any state. Integer results are
 * worked out in 64 bits and brought back into range, while the two gem exchanges go through single
 * precision and round up.
 */
#include "fort/state/MoneyRules.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

namespace fort {

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerGem = 240;
// This lies slightly above 4/3, and the excess can survive rounding: 8 gems give just over 3200,
// hence 3201. A more exact constant would change amounts.
constexpr float kGemExponent = 1.3333333730697632f;
constexpr std::array<int, 10> kFindGold = {10, 50, 75, 110, 170, 250, 380, 580, 750, 1000};

int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Rounds a non-negative single-precision value up to a whole number; values
// beyond the 32-bit range give INT_MAX.
int roundUp(float value) {
    // Written as a negation so that NaN also ends here; converting NaN or a too large float to int
    // is undefined.
    if (!(value < 2147483648.0f)) {
        return INT_MAX;
    }
    float whole = std::trunc(value);
    if (value != whole) {
        whole += 1.0f;
    }
    return whole >= 2147483648.0f ? INT_MAX : static_cast<int>(whole);
}

}  // namespace

int producedOver(int seconds, int perHour) {
    return clampToInt(static_cast<std::int64_t>(seconds) * perHour / kSecondsPerHour);
}

int harvestAmount(int seconds, int perHour, int capacity) {
    return std::max(0, std::min(producedOver(seconds, perHour), capacity));
}

// The capacity is tested first, so a total already above it is cut even by a small loss: 1200 -
// 100 with capacity 1000 gives 1000.
int changedTotal(int total, int amount, int capacity) {
    const std::int64_t changed = static_cast<std::int64_t>(total) + amount;
    if (changed >= capacity) {
        return capacity;
    }
    return changed < 0 ? 0 : static_cast<int>(changed);
}

int changedGems(int gems, int amount) {
    if (amount >= 0) {
        return clampToInt(static_cast<std::int64_t>(gems) + amount);
    }
    // Widened before negating, because the negative of INT_MIN does not fit an int.
    const std::int64_t loss = -static_cast<std::int64_t>(amount);
    return gems >= loss ? static_cast<int>(gems - loss) : gems;
}

int countGem2Other(int gems) {
    if (gems <= 0) {
        return 0;
    }
    const float x = static_cast<float>(gems);
    const float z = static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(kGemExponent)) * 200.0);
    return roundUp(z);
}

// An amount of 3200 gives 16^0.75 = 8 gems; 3201 already costs 9.
int countOther2Gem(int amount) {
    if (amount <= 0) {
        return 0;
    }
    const float x = static_cast<float>(amount) / 200.0f;
    const float y = static_cast<float>(std::pow(static_cast<double>(x), 0.75));
    return roundUp(y);
}

int gemsForSeconds(int seconds) {
    if (seconds <= 0) {
        return 0;
    }
    return seconds / kSecondsPerGem + (seconds % kSecondsPerGem != 0 ? 1 : 0);
}

int findGoldPrice(int townhallLevel) {
    if (townhallLevel < 1 || townhallLevel > static_cast<int>(kFindGold.size())) {
        return 0;
    }
    return kFindGold[static_cast<std::size_t>(townhallLevel - 1)];
}

}  // namespace fort
