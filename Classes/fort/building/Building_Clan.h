/*
 * Declares a building whose only own state is its look, with overrides that keep that look in step
 * with the base building's position, depth, selection and lifetime.
 */
#pragma once

#include "fort/building/Building.h"
#include "fort/building/PlainLook.h"

namespace fort {

// The clan castle: body and shadow.
class Building_Clan : public Building {
public:
    Building_Clan(BuildingScene* scene, const BuildingInfo& info);

    void setLogicPos(int x, int y) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    void onUpdateTime() override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;

    // The reference is valid only as long as the building itself.
    const PlainLook& look() const { return m_look; }

private:
    PlainLook m_look;
};

}  // namespace fort
