#pragma once

#include "fort/building/Building.h"

namespace fort {

class Person;

// The hero building: one per hero slot, holding the hero stationed in it.
// Its behaviour comes with the defences.
class Building_HeroTower : public Building {
public:
    Building_HeroTower(BuildingScene* scene, const BuildingInfo& info);

    // The hero stationed inside, or null.
    void setHero(Person* hero) { (void)hero; }
    // The stationed hero's card-bag id and its recovery seconds done and in all.
    void setRecoverHPInfo(int bagId, int step, int total) {
        (void)bagId;
        (void)step;
        (void)total;
    }
    // Lets the stationed hero out; nothing without one.
    void outHero() {}
};

}  // namespace fort
