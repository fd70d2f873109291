#pragma once

#include <cstdint>

namespace fort {

class PlayerScene;

// A fingerprint of the battle as it stands: every building's hit points and
// state, every unit's cell, position, hit points, state, timers and target,
// the projectiles in flight, in list order, and where both random sequences
// stand. Two battles that agree on it after
// every step are the same battle; the first step where a raid and its replay
// differ names the fault.
std::uint64_t battleStateHash(const PlayerScene& scene);

}  // namespace fort
