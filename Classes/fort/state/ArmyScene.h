#pragma once

namespace fort {

struct BarrackInfo;
struct TroophousingInfo;

// What the player state's army (barracks, troop housings, laboratory) asks
// of the map scene. The map scene implements it and installs itself in the
// player state (LogicInfo::m_armyScene); without one the bookkeeping runs
// alone and nothing is shown.
class ArmyScene {
public:
    virtual ~ArmyScene() = default;

    // A soldier just trained leaves the barracks at tile (x, y) and walks to
    // its spot at the troop housing of that index (drawn at random there).
    virtual void addTrainedSoldier(int unitId, int x, int y, int housingIndex) = 0;
    // Shows the soldiers of one housing standing around it; opponent tells
    // whose barracks level decides what may be shown.
    virtual void onUpdateTroophousing(const TroophousingInfo& housing, bool opponent, bool skip) = 0;
    // Shows the heroes at their hero buildings: the own (true) or the opponent's.
    virtual void onHeroUpdate(bool ownSide) = 0;
    // Takes the idle soldiers of the own base, or the heroes, off the map.
    virtual void clearNormalSoldier() = 0;
    virtual void clearHero() = 0;
    // The server reported a queue: its barracks shows the head's countdown.
    virtual void onUpdateBarrack(const BarrackInfo& queue) = 0;
    // A research reached that unit id: the units of its kind on the map take it.
    virtual void onSoldierUpgrade(int unitId) = 0;
    // The first laboratory on the map advances the research by ms (0 only refreshes).
    virtual void onFastUpgradeSoldier(int ms) = 0;
};

}  // namespace fort
