#include "fort/task/GameProgressHost.h"

namespace fort {

int GameProgressHost::tutorialStep() const {
    return 0;
}

std::vector<BaseBuilding> GameProgressHost::ownBuildings() const {
    return {};
}

std::vector<DeployCount> GameProgressHost::rebuildDeployList() {
    return {};
}

int GameProgressHost::playerLevel() const {
    return 0;
}

int GameProgressHost::heroMaxLevel() const {
    return 1;
}

int GameProgressHost::skillMaxLevel() const {
    return 1;
}

int GameProgressHost::defenceWins() const {
    return 0;
}

void GameProgressHost::chgMoney(int, int) {}

void GameProgressHost::addExp(int) {}

void GameProgressHost::chgGem(int) {}

}  // namespace fort
