#pragma once

#include "fort/building/Building.h"
#include "fort/building/PlainLook.h"

namespace fort {

// The default building: a body and a ground shadow named after the row's
// picture. The factory makes one for every building type it does not list
// (town hall, worker hut, troop housing, decorations, obstacles, ...).
class Building_Normal : public Building {
public:
    Building_Normal(BuildingScene* scene, const BuildingInfo& info);

    void setLogicPos(int x, int y) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    // The body's height, so that labels and bars stand above the picture.
    int getHeight() const override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;

    const PlainLook& look() const { return m_look; }

protected:
    PlainLook m_look;
};

}  // namespace fort
