/*
 * Pure arithmetic on the values passed in, widened to 64 bits where adding to a level or to
 * experience could overflow an int.
 */
#include "screens/hero/HeroRules.h"

#include <algorithm>
#include <cstdint>

namespace hero_rules {

LevelPress levelPress(int pool, int cardExp, int need, int cardLevel, int playerLevel) {
    LevelPress press;
    if (pool < 1 || need <= 0) {
        return press;
    }
    // A need below three would move nothing a press.
    const int amount = std::min(std::max(need / 3, 1), pool);
    // With 80 of 100 experience and a pool of 500, a press moves 33 and reaches the need. At card
    // level 4 that is refused for a player of level 5 and levels the card up for one of level 6.
    const bool reaches = static_cast<std::int64_t>(cardExp) + amount >= need;
    const bool atPlayer = static_cast<std::int64_t>(cardLevel) + 1 == playerLevel;
    if ((atPlayer && reaches) || cardLevel >= playerLevel) {
        press.outcome = LevelPress::Outcome::Refused;
        return press;
    }
    press.outcome = LevelPress::Outcome::Added;
    press.amount = amount;
    press.levelsUp = reaches;
    return press;
}

float jarFill(int pool, int capacity) {
    if (capacity <= 0) {
        return pool > 0 ? 1.0f : 0.0f;
    }
    if (pool <= 0) {
        return 0.0f;
    }
    return std::min(1.0f, static_cast<float>(pool) / static_cast<float>(capacity));
}

bool showsUpgrade(int curlevel, int maxlevel) {
    return static_cast<std::int64_t>(curlevel) + 1 < maxlevel;
}

bool offersPromotion(int curlevel) {
    return static_cast<std::int64_t>(curlevel) + 1 < kPromotionBound;
}

}  // namespace hero_rules
