#pragma once

#include <cstdint>

namespace fort {

// The codes of a battle command log's commands. Each event kind takes a
// range from its base; the object index i of the event is code - base.
namespace FightCode {

constexpr std::int32_t kEnd = -1;               // the battle's end: a = b = -1
constexpr std::int32_t kDeployFirst = 1;        // 1 .. 99999: a unit id deployed at (a, b)
constexpr std::int32_t kDeployLast = 99999;
constexpr std::int32_t kDestroyBuilding = 100000;  // building i destroyed
constexpr std::int32_t kKillDefender = 200000;     // defending unit i killed
constexpr std::int32_t kKillAttacker = 300000;     // attacking unit i killed
constexpr std::int32_t kOutBuilding = 400000;      // building i let a unit out (a: unit id, 0 for its hero)
constexpr std::int32_t kAttackerSkill = 500000;    // attacking unit i cast skill a
constexpr std::int32_t kDefenderSkill = 600000;    // defending unit i cast skill a
constexpr std::int32_t kFlip = 700000;             // attacking unit i knocked back from (a, b)
constexpr std::int32_t kRangeSize = 100000;        // each of the ranges above
// Target changes: base + first x 1000 + last for the units first..last;
// a is the target kind, b the target's index.
constexpr std::int32_t kAttackerTarget = 7000000;
constexpr std::int32_t kDefenderTarget = 8000000;
constexpr std::int32_t kTargetRangeSize = 1000000;
// A target run packs unit indexes in three digits: they stay below this.
constexpr int kUnitIndexLimit = 1000;

}  // namespace FightCode

// The target kinds of a target change (word a).
enum class FightTarget : std::int32_t {
    kBuilding = 1,  // b: the building's index
    kUnit = 2,      // b: the unit's index
    kNone = 3,      // b: 0
};

}  // namespace fort
