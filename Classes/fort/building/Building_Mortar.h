#pragma once

#include "engine/base/RefPtr.h"
#include "fort/building/Barrel.h"
#include "fort/building/Building_Attack.h"

namespace engine {
class Action;
class SpriteFrame;
}  // namespace engine

namespace fort {

// The splash shooter whose barrel plays a short firing animation on every
// shot: the shell of the shooting building, slower and without its sound.
class Building_Mortar : public Building_Attack {
public:
    Building_Mortar(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    void setLogicPos(int x, int y) override;
    void reorder(int z) override;
    void chgSelMode(bool selected) override;
    void onBuildingEnd() override;
    // Only the barrel shakes.
    void setBeAttackMode() override;
    void releaseFromScene() override;
    void onStartAttack() override;

    engine::Sprite* getBarrel() const { return m_barrel.get(); }

private:
    Barrel m_barrel;
    engine::RefPtr<engine::SpriteFrame> m_barrelFrame;
    engine::RefPtr<engine::Action> m_barrelAnimate;
};

}  // namespace fort
