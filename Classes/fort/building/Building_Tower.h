#pragma once

#include <vector>

#include "engine/base/WeakPtr.h"
#include "fort/building/Building_Attack.h"

namespace fort {

class Person;

// A tower manned by defending units. It never fires itself: it posts its
// guards at creation, keeps them on the tower wherever it stands, hands them
// its target in battles and takes them along when it falls or leaves the
// map. The scene owns the guards; the tower holds them weakly.
class Building_Tower : public Building_Attack {
public:
    static constexpr int kMaxGuards = 3;

    Building_Tower(BuildingScene* scene, const BuildingInfo& info);

    void init(int id, int x, int y) override;
    void setLogicPos(int x, int y) override;
    void onProc(int ms) override;
    // The guards hide while the fence stands.
    void onBuilding(bool underConstruction) override;
    void releaseFromScene() override;

    // The guards still posted, in posting order.
    std::vector<Person*> guards() const;

private:
    void sendTarget(Person* unit);
    void takeGuardsOff();

    std::vector<engine::WeakPtr<Person>> m_soldiers;
};

}  // namespace fort
