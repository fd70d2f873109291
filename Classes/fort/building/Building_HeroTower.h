#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "fort/building/Building_Defence.h"

namespace lumen {
class MapFont2;
}  // namespace lumen

namespace fort {

class Person;

// The hero building of one hero slot (its record carries the slot index).
// It holds the hero stationed in it: in a battle the hero waits inside until
// an attacker comes within 20 cells and then leaves to fight; in the own
// base the tower heals a wounded hero one step per second and shows the
// countdown with "恢复中" (recovering).
//
// The scene owns the hero; the tower holds it weakly, so a hero that died or
// left the map is forgotten.
class Building_HeroTower : public Building_Defence {
public:
    Building_HeroTower(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    void setLogicPos(int x, int y) override;
    void onProc(int ms) override;
    void releaseFromScene() override;

    // The hero stationed inside, or null.
    void setHero(Person* unit);
    Person* getHero() const { return hero.get(); }
    // The stationed hero's card-bag id and its recovery seconds done and in
    // all; applied at once to the hero and the countdown.
    void setRecoverHPInfo(int bagId, int step, int total);
    // Lets the stationed hero out (recorded in a raid); nothing without one.
    void outHero();
    // Healing is under way: outside battles, steps left, the record working.
    bool isRecovering() const;
    // Recovery seconds still to go while a hero is stationed; else 0.
    int remainingRecovery() const;

    engine::WeakPtr<Person> hero;
    int recoverMs = 0;     // ms gathered toward the next step
    int recoverStep = 0;   // recovery seconds done
    int recoverTotal = 0;  // recovery seconds in all; 0: none
    int recoverBagId = 0;  // the card-bag id of the stationed hero

protected:
    // The body keeps its own depth.
    int bodyDepth(int z) const override;

private:
    void recoverOneStep();
    void showRecovery(int x, int y);

    engine::RefPtr<lumen::MapFont2> m_recoverLabel;
};

}  // namespace fort
