#pragma once

#include "fort/building/Building_Defence.h"

namespace fort {

// A hidden trap. In a battle it waits unseen until an attacker comes within
// twice half its reach, shows itself for half a second and goes off once:
// an explosion that damages the attackers around it, or, for the spring
// trap 50201, a throw of the nearby ground soldiers. In the own base it is
// a plain building with its range circle. Its body is the row's picture
// itself, without a shadow.
class Building_Trap : public Building_Defence {
public:
    static constexpr int kSpringTrapId = 50201;
    static constexpr int kFuseMs = 500;

    Building_Trap(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    void onProc(int ms) override;

    bool isFired() const { return fired; }
    bool isSprung() const { return triggerMs > 0; }

    bool fired = false;  // it has gone off; it never does again
    int triggerMs = 0;   // ms left of the fuse once sprung; 0 while waiting

protected:
    // Hidden in battles (until it springs), while the fence stands and once
    // destroyed; its circle stays as it is.
    void placeLook(int x, int y) override;

private:
    void goOff();
};

}  // namespace fort
