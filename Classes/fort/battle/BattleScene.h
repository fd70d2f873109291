#pragma once

#include <optional>

#include "fort/battle/FightCodes.h"

namespace fort {

class Building;
struct UserBuildingInfo;

// A unit the scene deployed: its creation index and the target it took first.
struct DeployedUnit {
    int index = 0;
    int side = 0;  // 0 attacker, 1 defender
    FightTarget target = FightTarget::kNone;
    int targetIndex = 0;  // the building's or unit's index; 0 for none
};

// What the battle flow in the player state asks of the map scene. The map
// scene answers through it (PlayerSceneBattle.cpp); tests give the player
// state a scene of their own (LogicInfo::m_battleScene).
class BattleScene {
public:
    virtual ~BattleScene() = default;

    // The unit kind chosen on the troop bar; 0 for none.
    virtual int deployUnit() const = 0;
    virtual void setDeployUnit(int unitId) = 0;
    // Creates an attacking unit of that id at tile (x, y); nullopt when none could be made.
    virtual std::optional<DeployedUnit> deployAttacker(int unitId, int x, int y) = 0;

    // Buildings that count for destruction and are still standing.
    virtual int countBuildingNums() const = 0;
    // Units of that side still fighting.
    virtual int countSoldierNums(int side) const = 0;
    // Whether any of those are left: the end test asks every step, and the
    // scene answers at the first one it meets.
    virtual bool hasBuildingLeft() const { return countBuildingNums() > 0; }
    virtual bool hasSoldierLeft(int side) const { return countSoldierNums(side) > 0; }
    // The hero of that slot waits at full hit points in its hero building.
    virtual bool isHeroFullHP(int slot) const = 0;
    // One burst of gold or grain from a building losing loot.
    virtual void showLootBurst(Building& building, bool gold) = 0;

    // The battle stops: the battlefield stands still.
    virtual void onStopAttack() = 0;
    // The opponent's base: one more record, then the whole base loaded.
    virtual void onUpdateBuilding(UserBuildingInfo& record) = 0;
    virtual void onInitOther() = 0;
    virtual void clearScene() = 0;
    // The heroes' hit points after a battle: reported, then forgotten.
    virtual void sendHeroHP() = 0;
    virtual void clearHeroHP() = 0;
    // Playback of the loaded battle log starts or stops.
    virtual void onReplay() = 0;
    virtual void onStopReplay() = 0;
};

}  // namespace fort
