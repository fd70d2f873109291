#pragma once

#include <vector>

#include "fort/battle/FightCommand.h"
#include "fort/battle/ReplayCursor.h"

namespace fort {

// The map scene's battle state beside the simulation itself.
//
// A battle is a function of the base, the army, the player's commands and
// the random numbers' start, stepped in fixed steps. The player's commands
// (drops, hero skills, the retreat) arrive between steps; they wait here and
// are carried out at the step's command point, the very point at which a
// replay carries out the recorded ones, so the two see the same world.
struct SceneBattle {
    // Scouting before the fight begins, and the fight itself.
    static constexpr int kScoutingMs = 30000;
    static constexpr int kFightMs = 180000;

    enum class CommandKind { kDrop, kHeroSkill, kRetreat };
    struct Command {
        CommandKind kind = CommandKind::kDrop;
        int unitId = 0;  // a drop: the kind chosen on the troop bar
        int x = 0;       // a drop: the tapped tile
        int y = 0;
        int slot = 0;    // a hero skill: the hero slot
    };

    std::vector<Command> commands;  // given since the last command point, in order
    int scoutingMs = 0;             // scouting time gone before the fight began

    ReplayCursor cursor;
    // Recorded outcomes (destructions, kills) due in this step, forced at its
    // end where the simulation has not reached them itself.
    std::vector<FightCommand> outcomes;
    bool replayStarted = false;  // the replay's first command point has passed
    bool fightStarted = false;   // the raid's or stage's first command point has passed
};

}  // namespace fort
