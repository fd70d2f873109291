#pragma once

#include "engine/base/WeakPtr.h"
#include "fort/building/Barrel.h"
#include "fort/building/Building_Defence.h"

namespace fort {

class Person;
struct ProjectileShot;

// A defensive building that, in a battle, looks for an attacker within its
// band and shoots at it every "AttackSpeed" milliseconds: the splash shell
// of type 104 or the arrow of type 106. The base of the cannon, the mortar
// and the manned tower, with what they share: the target, the firing
// cadence, the launch of a shot and the barrel of the kinds that have one
// (empty for the rest). Two range circles show while it is selected.
//
// It holds its target weakly: a unit that is destroyed reads null, and one
// that dies, hides, leaves the map or the band is dropped at the next step.
class Building_Attack : public Building_Defence {
public:
    Building_Attack(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    void setLogicPos(int x, int y) override;
    void onProc(int ms) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    void onBuildingEnd() override;
    void releaseFromScene() override;

    // Launches one shot at the current target.
    virtual void onStartAttack();

    // The keep test: the unit is on the map, alive, not hidden and in the band.
    bool canAttack(const Person* unit) const;

    Person* getTarget() const { return target.get(); }
    engine::Sprite* getBarrel() const { return m_barrel.get(); }

    int attackMs = 0;  // gathered toward the next shot
    engine::WeakPtr<Person> target;

protected:
    // The nearest attacker in the band of the given target class, or null.
    Person* searchTarget(int targetClass) const;
    // Battle mode, standing and working: the state in which it may fight.
    bool mayFight() const;
    // Drops a target that fails the keep test.
    void dropLostTarget();
    // Without a target, looks for the nearest one; the target, or null.
    Person* findTarget();
    // Counts the step toward the next shot and fires when it is due.
    void shootWhenReady(int ms);
    // Damage of one shot: the fixed damage per second over the fixed interval.
    int oneShotDamage();
    // Where a splash shell leaves: a little left of and above the attack point.
    engine::Vec2 splashMuzzle() const;
    // Sends a shot from a scene point at the target.
    void launch(const ProjectileShot& shot, engine::Vec2 from);
    // Adds the barrel, once loaded, to the world layer just above the body.
    void addBarrel();

    Barrel m_barrel;
};

}  // namespace fort
