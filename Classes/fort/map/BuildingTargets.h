#pragma once

#include <vector>

#include "fort/map/TargetViews.h"

namespace fort {

class AStar;
class MapData;

// Target classes of the building choice.
namespace TargetClass {
constexpr int kAny = 0;           // every building but wall pieces
constexpr int kDefences = 1;      // cannons, towers, attack buildings, mortars
constexpr int kWalls = 2;         // wall pieces, else the nearest other building
constexpr int kResources = 3;     // grain and gold producers and storages
constexpr int kWallsThenAny = 5;  // wall pieces, else class 0
constexpr int kNearestOnly = 6;   // every building but wall pieces, no same-area preference
}  // namespace TargetClass

// A unit's target class: its timed slot-12 value minus 1 when that is not 0,
// else its permanent slot-12 value minus 1 when not 0, else by its type
// (unit id / 100): 103 resources, 104 defences, 105 walls, others any.
int unitTargetClass(int timedSlot12, int permanentSlot12, int unitType);

// The building chosen for a unit standing at (x, y).
struct TargetChoice {
    int index = -1;         // into the building list; -1: none
    bool needsTile = true;  // false for a flier's first-pass choice: no attack tile, no reservation
};

// The nearest candidate of the class, replaced by the nearest candidate of
// the unit's own free area unless that is at least 10 cells farther; with
// the class's fallbacks when nothing is found. Candidates are standing and
// destroyable. Distances are BuildingView::distanceFrom; ties go to the
// building listed first.
TargetChoice chooseAttackBuilding(const std::vector<BuildingView>& buildings, const AStar& astar, int x, int y,
                                  int targetClass, bool flying);

// Some standing cannon, tower or attack building (mortars do not count).
bool hasAttackBuilding(const std::vector<BuildingView>& buildings);
// Some standing grain or gold producer or storage.
bool hasResourceBuilding(const std::vector<BuildingView>& buildings);

// The attack tile at a building that is not a wall piece, for a unit at
// (x, y): of the footprint's border cells on the grid (x ascending, then y),
// the one fewest units head for, then the nearest, then the first. A
// footprint with no border cell on the grid gives its cell nearest the unit,
// clamped into the grid.
void ringAttackTile(const MapData& destMap, int x, int y, const BuildingView& building, int& tileX, int& tileY);

// The attack tile at a wall piece or a unit: the unit's cell clamped into
// the target's footprint (largest corner (tx, ty), width w); when some unit
// already heads there, the nearest cell along the footprint's side that is
// free and unclaimed, else the clamped cell.
void slideAttackTile(const MapData& logicMap, const MapData& destMap, int x, int y, int tx, int ty, int w,
                     float centreX, float centreY, int& tileX, int& tileY);

}  // namespace fort
