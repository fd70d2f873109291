#pragma once

#include <vector>

#include "fort/task/BaseBuilding.h"

namespace fort {

// One entry of the own deploy list: a unit id and how many stand ready.
struct DeployCount {
    int unitId = 0;
    int count = 0;
};

// What the beginner tasks and the activity conditions read of the game: the
// tutorial step, the own base, the deploy list, the player's level, the hero
// cards and the defences won. The game installs one that reads the player
// state, the card manager and the map; tests install a small fixture.
class ProgressSource {
public:
    static constexpr int kTutorialDone = 999;

    virtual ~ProgressSource() = default;

    virtual int tutorialStep() const = 0;
    // The own buildings on the map; placements not yet bought are left out.
    virtual std::vector<BaseBuilding> ownBuildings() const = 0;
    // Rebuilds the own deploy list from the troop housings and returns it.
    virtual std::vector<DeployCount> rebuildDeployList() = 0;
    virtual int playerLevel() const = 0;
    // The highest current level among the own hero cards plus 1; 1 without any.
    virtual int heroMaxLevel() const = 0;
    // The highest skill level among the own hero cards plus 1; 1 without any.
    virtual int skillMaxLevel() const = 0;
    virtual int defenceWins() const = 0;

    // The source in use (never null; the game's own until one is installed).
    static ProgressSource& current();
    // Installs a source (not owned) and returns the previous one; null
    // restores the game's own.
    static ProgressSource* install(ProgressSource* source);
};

}  // namespace fort
