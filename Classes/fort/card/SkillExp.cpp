/*
 * Converts between a skill level with leftover experience and a single running total. One
 * direction adds up the needs of the levels passed, the other subtracts them step by step, and
 * both take them from levelUpNeed, so they stay consistent.
 */
#include "fort/card/SkillExp.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace fort {

namespace SkillExp {

namespace {

int colourBase(int colour) {
    switch (colour) {
        case 1: return 8;
        case 2: return 10;
        case 3: return 12;
        case 4: return 18;
        case 5: return 25;
        default: return 0;
    }
}

}  // namespace

int levelUpNeed(int cardId, int level) {
    if (level < 0 || level > kMaxSkillLevel) {
        return 0;
    }
    // Colour 3 at level 4 needs 12 << 4 = 192. The range check above bounds the shift, so the
    // largest need is 25 << 9 = 12800.
    return colourBase(cardId % 10) << level;
}

int total(int cardId, int skillLevel, int skillExp) {
    std::int64_t sum = skillExp;
    // Needs past level 9 are 0, so a larger level adds nothing more.
    const int levels = std::min(skillLevel, kMaxSkillLevel + 1);
    for (int level = 0; level < levels; ++level) {
        sum += levelUpNeed(cardId, level);
    }
    return static_cast<int>(std::min<std::int64_t>(sum, INT_MAX));
}

void levelOf(int cardId, int totalExp, int& level, int& leftover) {
    level = 0;
    leftover = totalExp;
    // For colour 1 a total of 20 pays 8 for level 0, and the remaining 12 is short of 16: level 1,
    // leftover 12.
    for (int step = 0; step <= kMaxSkillLevel; ++step) {
        const int need = levelUpNeed(cardId, step);
        level = step;
        if (leftover < need) {
            return;
        }
        leftover -= need;
    }
}

}  // namespace SkillExp

}  // namespace fort
