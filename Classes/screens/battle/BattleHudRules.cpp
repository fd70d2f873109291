/*
 * Keeps the running battle's star count and turns raw battle numbers into the values and texts the
 * screens show, each cut to its valid range.
 */
#include "screens/battle/BattleHudRules.h"

#include <algorithm>
#include <cstdint>

#include "lumen/text/CheckedFormat.h"

namespace battle_hud {

bool StarCount::onDestruction(float ratio) {
    if (!halfGiven && ratio >= 0.5f) {
        halfGiven = true;
        stars = std::min(stars + 1, kMaxStars);
        return true;
    }
    if (ratio == 1.0f) {
        // A repeated report at 1.0 finds three stars already there and returns false.
        const bool changed = stars != kMaxStars;
        stars = kMaxStars;
        return changed;
    }
    return false;
}

void StarCount::onTownHall() {
    stars = std::min(stars + 1, kMaxStars);
}

std::string percentText(float ratio) {
    const float clamped = ratio > 0 ? std::min(ratio, 1.0f) : 0.0f;  // NaN shows 0
    // A ratio of 0.999 shows 99%, so 100% means complete destruction.
    return lumen::formatText("%d%%", static_cast<int>(clamped * 100));
}

int wholeSeconds(int msLeft) {
    return std::max(msLeft, 0) / 1000;
}

std::string secondsText(int msLeft) {
    return lumen::formatText("%ds", wholeSeconds(msLeft));
}

int withLoot(int held, int loot, int capacity) {
    // Summed in 64 bits, since two large ints could overflow before the cap applies.
    const std::int64_t total = static_cast<std::int64_t>(held) + loot;
    return static_cast<int>(std::min<std::int64_t>(total, capacity));
}

}  // namespace battle_hud
