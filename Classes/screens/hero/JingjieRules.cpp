/*
 * Prices a promotion in soul from the card's level cap and colour, and tells whether the soul held
 * pays it.
 */
#include "screens/hero/JingjieRules.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace jingjie_rules {

int price(int maxlevel, int colour) {
    if (colour < 1 || colour > 5) {
        return 0;
    }
    // Cap 50 gives 30 / 15 + 1 = 3 steps, so colour 2 costs 900. The 64-bit sum is cut to INT_MAX
    // instead of overflowing.
    const std::int64_t steps =
        std::max<std::int64_t>((static_cast<std::int64_t>(maxlevel) - kFirstCap) / kCapStep + 1, 1);
    return static_cast<int>(std::min<std::int64_t>(steps * 150 * colour, INT_MAX));
}

bool canPay(int soul, int price) {
    return price > 0 && soul >= price;
}

}  // namespace jingjie_rules
