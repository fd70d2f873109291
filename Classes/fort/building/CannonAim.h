#pragma once

#include "engine/base/Geometry.h"

namespace fort {

// The cannon's twelve barrel directions, 30 degrees apart and clockwise on the
// screen: 0 points left, 3 up, 6 right, 9 down (screen y grows upward).
namespace cannon_aim {

constexpr int kDirections = 12;
constexpr int kImageSets = 7;

// Degrees clockwise from straight up of a scene offset, in (-180, 180];
// dx = dy = 0 has no angle and is not asked for.
double angleOf(int dx, int dy);
// The direction an angle falls in.
int directionOfAngle(double degrees);
// The direction from scene point 0 toward scene point 1; `current` when
// they coincide.
int directionTowards(int current, int x0, int y0, int x1, int y1);
// The coarse direction of a scene offset (the logic-position form, which the
// game does not use); `current` for no offset.
int coarseDirection(int current, int dx, int dy);

// The image set a direction shows, and whether it shows it mirrored.
struct Look {
    int imageSet = 0;
    bool mirrored = false;
};
// False for a direction outside 0 to 11.
bool lookOf(int direction, Look& out);
// Where the muzzle is, relative to the barrel, in each direction (scene pixels).
engine::Vec2 muzzleOffset(int direction);
// The next direction one step clockwise or back, wrapped.
int turned(int direction, int step);

}  // namespace cannon_aim

}  // namespace fort
