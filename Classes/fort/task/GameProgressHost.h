#pragma once

#include "fort/task/ProgressHost.h"

namespace fort {

// The game's own progress host: the player state, the card manager and the map.
class GameProgressHost : public ProgressHost {
public:
    int tutorialStep() const override;
    std::vector<BaseBuilding> ownBuildings() const override;
    std::vector<DeployCount> rebuildDeployList() override;
    int playerLevel() const override;
    int heroMaxLevel() const override;
    int skillMaxLevel() const override;
    int defenceWins() const override;
    void chgMoney(int moneyCode, int amount) override;
    void addExp(int amount) override;
    void chgGem(int amount) override;
};

}  // namespace fort
