#pragma once

#include "engine/base/RefPtr.h"
#include "fort/building/Building_Attack.h"

namespace engine {
class Action;
}  // namespace engine

namespace fort {

// The splash shooter whose barrel plays a short firing animation on every
// shot: the shell of the shooting building, slower and without its sound.
class Building_Mortar : public Building_Attack {
public:
    Building_Mortar(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    // Only the barrel shakes.
    void setBeAttackMode() override;
    void releaseFromScene() override;
    void onStartAttack() override;

private:
    engine::RefPtr<engine::Action> m_barrelAnimate;
};

}  // namespace fort
