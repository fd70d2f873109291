#pragma once

#include <string>

#include "fort/building/BodySprite.h"

namespace fort {

class Building;

// The drawing pattern that most kinds share: a body "%s_2" standing on the
// building's tiles (world layer) and a flat ground shadow "%s_1" at scale 2
// under it (the scene's tile layer), both named after the row's picture.
// A missing shadow is no error: the building is drawn without one.
class PlainLook {
public:
    // Creates the shadow and the body (at depth bodyZ) for the building's row.
    void create(Building& building, int bodyZ);
    // Only a body, named after the row's picture itself, and no shadow.
    void createBareBody(Building& building, int bodyZ);
    // Visibility and position for the building's logic position: hidden while
    // the pre-building stands in or after destruction; the bottom centre
    // stands at (countSceneX + 28, countSceneY) whatever the body's width.
    void place(Building& building, int x, int y, bool preBuildingShown);
    // The position alone, visibility unchanged.
    void moveTo(int x, int y);
    // The scene point the kind's pictures stand at for a position.
    bool countSceneBuildingPt(engine::Vec2& point, int x, int y) const;
    void reorder(int z);
    void setSelected(bool selected);
    // The shake on the body, then on the shadow (or the other way round).
    void shake(Building& building, bool shadowFirst);
    // Removes both from the scene and drops them.
    void removeFromScene(Building& building);

    BodySprite body;
    BodySprite shadow;

private:
    void addBody(Building& building, const std::string& image, int bodyZ);
};

}  // namespace fort
