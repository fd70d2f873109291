#pragma once

#include "fort/building/Building.h"
#include "fort/building/PlainLook.h"
#include "fort/building/WorkAnimation.h"

namespace fort {

// A gold mine or grain field whose body plays its work animation now and
// then (or without pause) outside battles. Production itself is the base's.
class Building_Resource : public Building {
public:
    Building_Resource(BuildingScene* scene, const BuildingInfo& info);

    void setLogicPos(int x, int y) override;
    void onProc(int ms) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;
    // Stops an unfinished run when the fence is shown or hidden.
    void onBuilding(bool underConstruction) override;

    const WorkAnimation& work() const { return m_work; }

    const PlainLook& look() const { return m_look; }

private:
    PlainLook m_look;
    WorkAnimation m_work;
};

}  // namespace fort
