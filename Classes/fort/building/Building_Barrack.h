#pragma once

#include "fort/building/Building.h"
#include "fort/building/PlainLook.h"

namespace fort {

// The barracks and the laboratory (ids 303xx): body and shadow, the icon of
// the soldier being trained or researched beside the countdown, and in a
// defence stage one defending soldier every second.
class Building_Barrack : public Building {
public:
    Building_Barrack(BuildingScene* scene, const BuildingInfo& info);

    void setLogicPos(int x, int y) override;
    void onProc(int ms) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    void onUpdateTime() override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;

    // The unit id whose icon shows beside the countdown; -1 when none.
    int getShowSoldierId() const { return m_showSoldierId; }
    const PlainLook& look() const { return m_look; }

private:
    // The unit whose icon should show while the countdown runs; -1 for none.
    int soldierInWork() const;

    PlainLook m_look;
    int m_showSoldierId = -1;
    int m_defenceSpawnMs = 0;
};

}  // namespace fort
