/*
 * Places a barrel by turning the logic position into a scene point and shifting it right by half
 * its picture's width.
 */
#include "fort/building/Barrel.h"

#include "fort/building/Building.h"

namespace fort {

void Barrel::place(Building& building, int x, int y, bool preBuildingShown) {
    setVisible(!preBuildingShown && !building.isEmptyHP());
    engine::Vec2 point;
    building.countSceneBuildingPt(point, x, y);
    point.x += contentWidth() / 2;
    setPosition(point);
}

}  // namespace fort
