/*
 * Computes eased progress in double precision and passes each result through pinEnds, which fixes
 * the ends and clamps progress outside them.
 */
#include "engine/actions/EaseCurves.h"

#include <cmath>

namespace engine::ease {

namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kOvershoot = 1.70158;

// The curves' own arithmetic leaves the ends a rounding away from 0 and 1.
float pinEnds(float t, double value) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    return static_cast<float>(value);
}

}  // namespace

float sineIn(float t) {
    return pinEnds(t, 1.0 - std::cos(t * kHalfPi));
}

float sineOut(float t) {
    return pinEnds(t, std::sin(t * kHalfPi));
}

float sineInOut(float t) {
    return pinEnds(t, -0.5 * (std::cos(t * 2 * kHalfPi) - 1.0));
}

float powerIn(float t, float rate) {
    return pinEnds(t, std::pow(static_cast<double>(t), static_cast<double>(rate)));
}

float powerOut(float t, float rate) {
    // With rate 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return pinEnds(t, 1.0 - std::pow(1.0 - t, static_cast<double>(rate)));
}

float backIn(float t) {
    const double x = t;
    // Negative early on: t = 0.5 gives about -0.088, so inner actions must accept progress below
    // 0.
    return pinEnds(t, x * x * ((kOvershoot + 1) * x - kOvershoot));
}

float backOut(float t) {
    // x runs from -1 to 0; t = 0.5 gives about 1.088, past the end.
    const double x = t - 1.0;
    return pinEnds(t, x * x * ((kOvershoot + 1) * x + kOvershoot) + 1.0);
}

}  // namespace engine::ease
