#pragma once

#include <cstdint>

namespace fort {

struct FightRecord;

// One command of a battle log, read: what happened, to which object.
struct FightCommand {
    enum class Kind {
        kNothing,          // a code no event has (or one naming no object): does nothing
        kDeploy,           // unitId at tile (a, b)
        kDestroyBuilding,  // building `index`
        kKillDefender,     // defending unit `index`
        kKillAttacker,     // attacking unit `index`
        kOutBuilding,      // building `index` let a unit out: a the unit id, 0 its hero
        kAttackerSkill,    // attacking unit `index` cast skill a
        kDefenderSkill,    // defending unit `index` cast skill a
        kFlip,             // attacking unit `index` knocked back from scene point (a, b)
        kAttackerTarget,   // attacking units first..last: target kind a, target index b
        kDefenderTarget,   // defending units first..last
        kEnd,              // the battle ended
    };

    Kind kind = Kind::kNothing;
    std::int32_t time = 0;
    int unitId = 0;
    int index = 0;
    int first = 0;
    int last = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// Reads a command record. Indexes start at 1: a code naming index 0, or a
// target run whose first unit is 0 or after its last, is kNothing.
FightCommand readFightCommand(const FightRecord& record);

}  // namespace fort
