#pragma once

#include "fort/building/Building.h"
#include "fort/building/BodySprite.h"

namespace fort {

// A building drawn by one picture named exactly by the row's picture name,
// without shadow.
class Building_NormalEx : public Building {
public:
    Building_NormalEx(BuildingScene* scene, const BuildingInfo& info);

    void setLogicPos(int x, int y) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    int getHeight() const override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;

private:
    BodySprite m_body;
};

}  // namespace fort
