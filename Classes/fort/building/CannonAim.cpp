/*
 * Turns a scene offset into one of twelve barrel directions, and a direction into the picture and
 * muzzle point to use. directionTowards chains angleOf and directionOfAngle; the resulting index
 * then goes to lookOf and muzzleOffset. The functions keep no state.
 */
#include "fort/building/CannonAim.h"

#include <cmath>
#include <cstdlib>

namespace fort {

namespace cannon_aim {

namespace {

constexpr double kDegreesPerRadian = 57.2958;
// Directions that mirror each other left to right share a set: 0 and 6 both use set 3, with 0
// mirrored. The flags and muzzle tables follow the same pairing, so the tables must be changed
// together.
constexpr int kImageSetOf[kDirections] = {3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 5, 4};
constexpr bool kMirroredOf[kDirections] = {true, true, true, false, false, false,
                                           false, false, false, false, true, true};
constexpr int kMuzzleX[kDirections] = {-66, -62, -40, 0, 40, 62, 66, 58, 34, 0, -34, -58};
constexpr int kMuzzleY[kDirections] = {0, 12, 32, 56, 32, 12, 0, -50, -69, -56, -69, -50};

// The direction of an angle 0 to 180 on one side: `up` at the top, then
// `step` per 30 degrees toward `down`.
int sideDirection(double degrees, int step) {
    // Exactly 15 degrees still counts as the top, while the later limits belong to the next
    // sector: 45 gives 3 + 2 * step.
    if (degrees <= 15) {
        return 3;
    }
    if (degrees < 45) {
        return 3 + step;
    }
    if (degrees < 75) {
        return 3 + 2 * step;
    }
    if (degrees < 105) {
        return 3 + 3 * step;
    }
    if (degrees < 135) {
        // Stepping backward passes below 0 here: for -120 degrees, 3 - 4 = -1 wraps to 11.
        return (3 + 4 * step + kDirections) % kDirections;
    }
    if (degrees < 165) {
        return (3 + 5 * step + kDirections) % kDirections;
    }
    return 9;
}

}  // namespace

double angleOf(const int dx, const int dy) {
    if (dy == 0) {
        return dx > 0 ? 90.0 : -90.0;
    }
    if (dx == 0) {
        return dy > 0 ? 0.0 : 180.0;
    }
    double degrees = std::atan(static_cast<double>(dx) / dy) * kDegreesPerRadian;
    // atan cannot tell opposite offsets apart, so the lower half is turned by 180: (10, -10) gives
    // -45, then 135. For (-10, -10), 45 becomes 225 and is returned as -135.
    if (dy < 0) {
        degrees += 180;
    }
    return degrees > 180 ? degrees - 360 : degrees;
}

int directionOfAngle(const double degrees) {
    return degrees >= 0 ? sideDirection(degrees, 1) : sideDirection(-degrees, -1);
}

int directionTowards(const int current, const int x0, const int y0, const int x1, const int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    if (dx == 0 && dy == 0) {
        return current;
    }
    return directionOfAngle(angleOf(dx, dy));
}

int coarseDirection(const int current, const int dx, const int dy) {
    if (dx == 0) {
        return dy > 0 ? 3 : dy < 0 ? 9 : current;
    }
    // An exact diagonal is not wide, so (5, 5) gives 4 and (8, 3) gives 5.
    const bool wide = std::abs(dx) > std::abs(dy);
    if (dx > 0) {
        return dy == 0 ? 6 : dy > 0 ? (wide ? 5 : 4) : (wide ? 7 : 8);
    }
    return dy == 0 ? 0 : dy > 0 ? (wide ? 1 : 2) : (wide ? 11 : 10);
}

bool lookOf(const int direction, Look& out) {
    // out is left untouched when the direction is out of range.
    if (direction < 0 || direction >= kDirections) {
        return false;
    }
    out.imageSet = kImageSetOf[direction];
    out.mirrored = kMirroredOf[direction];
    return true;
}

engine::Vec2 muzzleOffset(const int direction) {
    if (direction < 0 || direction >= kDirections) {
        return {};
    }
    return {static_cast<float>(kMuzzleX[direction]), static_cast<float>(kMuzzleY[direction])};
}

int turned(const int direction, const int step) {
    // The remainder of a negative number is negative in C++, hence the second wrap: from 0 one
    // step back, -1 becomes 11.
    return ((direction + step) % kDirections + kDirections) % kDirections;
}

}  // namespace cannon_aim

}  // namespace fort
