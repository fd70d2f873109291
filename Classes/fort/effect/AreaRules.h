#pragma once

namespace fort {

// The arithmetic of everything that acts on a side within a radius: splash
// damage, area healing and knock-back (the map scene's area operations) and
// the skills' sweeps. Pure functions; the scene and the skills apply them.
namespace area {

// Distance between two points of the logic grid, computed in double
// precision and held as a float, as the splash operations measure it.
float distance(float x0, float y0, float x1, float y1);

// The share of a splash or area change at distance d within the radius:
// full up to half the radius, half up to three quarters, a quarter beyond
// (the radius itself included). A radius of 0 or less reaches only its centre,
// with the full amount.
float falloff(float d, float radius);

// The amount an object takes: the amount times the falloff, truncated
// toward zero (a quarter of -25 is -6).
int share(int amount, float factor);

// A skill's sweep: the integer offsets on the grid lie within the radius
// (boundary included), the square root taken of the integer sum.
bool withinSweep(int dx, int dy, int radius);

}  // namespace area

}  // namespace fort
