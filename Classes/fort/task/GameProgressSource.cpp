/*
 * Answers each query with a constant, independent of the game's state: empty lists, 0 for the
 * tutorial step, player level and defence wins, and 1 for the hero and skill levels.
 */
#include "fort/task/GameProgressSource.h"

namespace fort {

int GameProgressSource::tutorialStep() const {
    return 0;
}

std::vector<BaseBuilding> GameProgressSource::ownBuildings() const {
    return {};
}

std::vector<DeployCount> GameProgressSource::rebuildDeployList() {
    return {};
}

int GameProgressSource::playerLevel() const {
    return 0;
}

int GameProgressSource::heroMaxLevel() const {
    return 1;
}

int GameProgressSource::skillMaxLevel() const {
    return 1;
}

int GameProgressSource::defenceWins() const {
    return 0;
}

}  // namespace fort
