#pragma once

#include "engine/base/WeakPtr.h"
#include "fort/building/Building.h"
#include "fort/building/DefenceRules.h"
#include "fort/building/PlainLook.h"
#include "fort/building/RangeCircle.h"

namespace fort {

class Person;

// A defensive building that, in a battle, looks for an attacker within its
// band and shoots at it every "AttackSpeed" milliseconds: the splash shell
// of type 104 or the arrow of type 106. The base of the cannon, the mortar
// and the manned tower. Its body and shadow follow the common look; two
// range circles show while it is selected.
//
// It holds its target weakly: a unit that is destroyed reads null, and one
// that dies, hides, leaves the map or the band is dropped at the next step.
class Building_Attack : public Building {
public:
    Building_Attack(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    void setLogicPos(int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void onProc(int ms) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    int getHeight() const override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;
    void releaseFromScene() override;

    // Launches one shot at the current target.
    virtual void onStartAttack();

    // The keep test: the unit is on the map, alive, not hidden and in the band.
    bool canAttack(const Person* unit) const;

    Person* getTarget() const { return target.get(); }
    engine::Sprite* getBody() const { return m_look.body.get(); }
    engine::Sprite* getArea() const { return m_area.get(); }
    engine::Sprite* getMinArea() const { return m_minArea.get(); }
    const DefenceReach& reach() const { return m_reach; }

    int attackMs = 0;  // gathered toward the next shot
    engine::WeakPtr<Person> target;

protected:
    // The nearest attacker in the band of the given target class, or null.
    Person* searchTarget(int targetClass) const;
    // Battle mode, standing and working: the state in which it may fight.
    bool mayFight() const;
    // Damage of one shot: the fixed damage per second over the fixed interval.
    int oneShotDamage();

    PlainLook m_look;
    RangeCircle m_area;
    RangeCircle m_minArea;
    DefenceReach m_reach;
};

}  // namespace fort
