#pragma once

#include "fort/effect/ProjectileShot.h"

namespace fort {

// The shots the defences launch, by what flies: each carries the damage
// of one shot and goes at the attacking side.
namespace defence_shots {

// The animated splash shell on a high arc that hits every attacker within
// 1.5 cells of its target and booms (the shooting building's; the mortar's
// is slower and silent).
ProjectileShot splashShell(float damage);
ProjectileShot mortarShell(float damage);
// A single picture on an almost flat path that hits its target alone.
ProjectileShot arrow(float damage);
// The cannon's ball, shown after half a second and flying straight.
ProjectileShot cannonBall(float damage);
// The hero hunter's animated shell, arcing over long distances, with its boom.
ProjectileShot heroShell(float damage);

}  // namespace defence_shots

}  // namespace fort
