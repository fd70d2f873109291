#pragma once

#include "fort/building/Building.h"
#include "fort/building/PlainLook.h"
#include "fort/building/WorkAnimation.h"

namespace fort {

// A producer whose second layer loops a six-frame animation all the time
// outside battles, besides the work animation of Building_Resource.
class Building_Resource2 : public Building {
public:
    Building_Resource2(BuildingScene* scene, const BuildingInfo& info);

    void setLogicPos(int x, int y) override;
    void onProc(int ms) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;
    void onBuilding(bool underConstruction) override;

    const WorkAnimation& work() const { return m_work; }
    const BodySprite& loop() const { return m_loop; }

    const PlainLook& look() const { return m_look; }

private:
    PlainLook m_look;
    BodySprite m_loop;
    WorkAnimation m_work;
};

}  // namespace fort
