#pragma once

#include "fort/task/ProgressSource.h"

namespace fort {

// The game's own progress source: reads the player state, the card manager
// and the map.
class GameProgressSource : public ProgressSource {
public:
    int tutorialStep() const override;
    std::vector<BaseBuilding> ownBuildings() const override;
    std::vector<DeployCount> rebuildDeployList() override;
    int playerLevel() const override;
    int heroMaxLevel() const override;
    int skillMaxLevel() const override;
    int defenceWins() const override;
};

}  // namespace fort
