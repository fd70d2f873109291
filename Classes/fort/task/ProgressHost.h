#pragma once

#include <vector>

#include "fort/task/BaseBuilding.h"

namespace fort {

// One entry of the own deploy list: a unit id and how many stand ready.
struct DeployCount {
    int unitId = 0;
    int count = 0;
};

// The game as the beginner tasks, the achievements and the activities see
// it: what they read (the tutorial step, the own base, the deploy list, the
// player's level, the hero cards, the defences won) and the payments their
// claims make. The game's own host goes to the player state, the card
// manager and the map; tests install a small fixture.
class ProgressHost {
public:
    static constexpr int kTutorialDone = 999;

    virtual ~ProgressHost() = default;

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

    // Money by code (0 gems, 1 gold, 2 grain), spread over the storages;
    // raises the money notification.
    virtual void chgMoney(int moneyCode, int amount) = 0;
    // Player experience, with its level-ups.
    virtual void addExp(int amount) = 0;
    // Gems, raising nothing.
    virtual void chgGem(int amount) = 0;

    // The host in use (never null; the game's own until one is installed).
    static ProgressHost& current();
    // Installs a host (not owned) and returns the previous one; null
    // restores the game's own.
    static ProgressHost* install(ProgressHost* host);
};

}  // namespace fort
