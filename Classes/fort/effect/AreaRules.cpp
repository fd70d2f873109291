/*
 * Plain arithmetic for effects that cover an area: distances, a factor that drops in steps towards
 * the edge, the share of an amount, and a range test. Nothing here keeps state.
 */
#include "fort/effect/AreaRules.h"

#include <cmath>
#include <cstdint>

namespace fort {

namespace area {

float distance(const float x0, const float y0, const float x1, const float y1) {
    const double dx = static_cast<double>(x1) - x0;
    const double dy = static_cast<double>(y1) - y0;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float falloff(const float d, const float radius) {
    // A radius of 0 or less counts as the centre and gives the full factor, without dividing by
    // zero. Distance 6 in radius 10 is 0.6 and gives 0.5.
    const float r = radius > 0 ? d / radius : 0.0f;
    if (r <= 0.5f) {
        return 1.0f;
    }
    return r <= 0.75f ? 0.5f : 0.25f;
}

int share(const int amount, const float factor) {
    // The cast drops the fraction: 7 at factor 0.5 gives 3.
    return static_cast<int>(static_cast<float>(amount) * factor);
}

bool withinSweep(const int dx, const int dy, const int radius) {
    // Squares outgrow 32 bits quickly (50000 squared is 2500000000), hence the 64-bit sum. The
    // edge counts as inside: 3 and 4 pass at radius 5.
    const std::int64_t sum = static_cast<std::int64_t>(dx) * dx + static_cast<std::int64_t>(dy) * dy;
    return std::sqrt(static_cast<double>(sum)) <= radius;
}

}  // namespace area

}  // namespace fort
