#pragma once

#include <array>

#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/building/Building.h"
#include "fort/building/PlainLook.h"

namespace engine {
class SpriteFrame;
}

namespace fort {

// A gold or grain storage: body and shadow, and a fill picture over the body
// that shows one of four frames by how full the record says it is.
class Building_Storage : public Building {
public:
    Building_Storage(BuildingScene* scene, const BuildingInfo& info);
    ~Building_Storage() override;

    void setLogicPos(int x, int y) override;
    void releaseFromScene() override;
    void init(int id, int x, int y) override;
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    void onBuildingEnd() override;
    void setBeAttackMode() override;
    // The player state changed the stored amount or finished the storage.
    void onRefurbish() override;

    // Recomputes the fill level from the record and changes the frame when it moved.
    void onChgStoreRes();
    // 0 (emptiest) to 3 (full).
    int getFillLevel() const { return m_fillLevel; }
    const BodySprite& fill() const { return m_fill; }
    // The level a stored amount of a capacity shows.
    static int fillLevelOf(int stored, int capacity);

    const PlainLook& look() const { return m_look; }

private:
    PlainLook m_look;
    BodySprite m_fill;
    std::array<engine::RefPtr<engine::SpriteFrame>, 4> m_fillFrames;
    int m_fillLevel = 0;
};

}  // namespace fort
