#pragma once

#include "fort/building/BodySprite.h"
#include "fort/building/Building.h"
#include "fort/building/DefenceRules.h"
#include "fort/building/RangeCircle.h"

namespace fort {

// A hidden trap. In a battle it waits unseen until an attacker comes within
// twice half its reach, shows itself for half a second and goes off once:
// an explosion that damages the attackers around it, or, for the spring
// trap 50201, a throw of the nearby ground soldiers. In the own base it is
// a plain building with its range circle.
class Building_Trap : public Building {
public:
    static constexpr int kSpringTrapId = 50201;
    static constexpr int kFuseMs = 500;

    Building_Trap(BuildingScene* scene, const BuildingInfo& info);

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

    bool isFired() const { return fired; }
    bool isSprung() const { return triggerMs > 0; }
    engine::Sprite* getBody() const { return m_body.get(); }
    engine::Sprite* getArea() const { return m_area.get(); }

    bool fired = false;  // it has gone off; it never does again
    int triggerMs = 0;   // ms left of the fuse once sprung; 0 while waiting

private:
    void goOff();

    BodySprite m_body;
    RangeCircle m_area;
    DefenceReach m_reach;
};

}  // namespace fort
