#pragma once

#include <cmath>

namespace host::pinch {

// A zoom is two fingers spreading (or closing) about a centre, on one line
// across; they land this far (half the spread) from it.
constexpr float kHalfSpread = 100;
// The zoom of one notch of a mouse wheel.
constexpr float kZoomPerNotch = 1.1f;

// Where the fingers end after that many notches (negative: closing).
inline float halfSpreadAfter(int notches) {
    return kHalfSpread * std::pow(kZoomPerNotch, static_cast<float>(notches));
}

}  // namespace host::pinch
