#pragma once

#include "fort/building/Building.h"
#include "fort/building/DefenceRules.h"
#include "fort/building/PlainLook.h"
#include "fort/building/RangeCircle.h"

namespace fort {

// What the base's defences share: a body (with its ground shadow where the
// picture has one) and the pulsing range circles that show while the
// building is selected, and the band it acts in. The shooting buildings,
// the traps and the hero tower build on it.
class Building_Defence : public Building {
public:
    void setLogicPos(int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    int getHeight() const override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;
    void releaseFromScene() override;

    engine::Sprite* getBody() const { return m_look.body.get(); }
    engine::Sprite* getArea() const { return m_area.get(); }
    engine::Sprite* getMinArea() const { return m_minArea.get(); }
    const DefenceReach& reach() const { return m_reach; }

protected:
    Building_Defence(BuildingScene* scene, const BuildingInfo& info);

    // The range circle at the row's reach, and the red one at its minimum
    // reach when the row has one and `withMinimum` asks for it.
    void createRangeCircles(float scalePerRange, bool visible, bool withMinimum);
    // Shows and places the body for a logic position; the range circles are
    // hidden once the building is destroyed.
    virtual void placeLook(int x, int y);
    // The depth the body takes when the building is reordered to z.
    virtual int bodyDepth(int z) const { return z; }

    PlainLook m_look;
    RangeCircle m_area;
    RangeCircle m_minArea;
    DefenceReach m_reach;
    bool m_shadowAfterBuilding = true;  // the shadow shows again when the fence comes down
};

}  // namespace fort
