#include "fort/card/HeroRecovery.h"

#include <climits>
#include <cstdint>

namespace fort {

namespace HeroRecovery {

namespace {

struct Tier {
    int lastLevel;
    int seconds;
};

constexpr Tier kTiers[] = {{10, 5}, {20, 10}, {30, 20}, {40, 40}, {60, 60}, {80, 120}, {90, 240}, {100, 360}};

// Truncation toward zero that stays defined for values beyond 32 bits.
int truncate(float value) {
    if (!(value < 2147483648.0f)) {
        return INT_MAX;
    }
    if (value <= -2147483648.0f) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

std::int64_t missingHp(int fullHp, int currentHp) {
    return static_cast<std::int64_t>(fullHp) - currentHp;
}

// Tenths of the full hit points that are missing. The tenth is an integer
// division; below 10 full hit points it would be 0, so the tenths are then
// counted exactly instead of dividing by zero.
float missingTenths(int fullHp, std::int64_t missing) {
    const int tenth = fullHp / 10;
    if (tenth > 0) {
        return static_cast<float>(missing) / static_cast<float>(tenth);
    }
    return static_cast<float>(missing) * 10.0f / static_cast<float>(fullHp);
}

// Steps 3 and 4 of the count: the tier seconds times the missing tenths.
int countSeconds(int fullHp, int level, std::int64_t missing) {
    if (fullHp <= 0) {
        return 0;
    }
    return truncate(static_cast<float>(secondsPerTenth(level)) * missingTenths(fullHp, missing));
}

}  // namespace

int secondsPerTenth(int level) {
    if (level < 0) {
        return 0;
    }
    for (const Tier& tier : kTiers) {
        if (level <= tier.lastLevel) {
            return tier.seconds;
        }
    }
    return 0;
}

int secondsToFull(int fullHp, int level, int currentHp) {
    const std::int64_t missing = missingHp(fullHp, currentHp);
    if (missing < 1) {
        return 0;
    }
    return countSeconds(fullHp, level, missing);
}

int regained(int fullHp, int level, int currentHp, int elapsedSeconds) {
    const std::int64_t missing = missingHp(fullHp, currentHp);
    if (fullHp <= 0 || missing <= 0) {
        return 0;
    }
    const int toFull = countSeconds(fullHp, level, missing);
    float hp = static_cast<float>(elapsedSeconds) * static_cast<float>(missing);
    if (toFull > 0) {
        hp /= static_cast<float>(toFull);
    }
    if (hp >= static_cast<float>(fullHp)) {
        return fullHp;
    }
    const int whole = truncate(hp);
    return whole > 0 ? whole : 0;
}

}  // namespace HeroRecovery

}  // namespace fort
