#pragma once

#include "fort/building/BodySprite.h"

namespace fort {

class Building;

// The turning or firing part on top of a cannon or a mortar: a picture one
// depth above the body, shown with it, flashing and bouncing with it when
// the building is selected.
class Barrel : public BodySprite {
public:
    // Shown while the building stands (not while its pre-building stands in)
    // and placed over the body for logic position (x, y).
    void place(Building& building, int x, int y, bool preBuildingShown);
    // One depth above the body's z.
    void reorderOver(int bodyZ) { reorder(bodyZ + 1); }
};

}  // namespace fort
