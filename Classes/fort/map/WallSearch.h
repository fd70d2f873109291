#pragma once

#include <vector>

#include "fort/map/TargetViews.h"

namespace fort {

class AStar;

// Walls counted as "in the way" belong to groups of more than this many pieces.
constexpr int kWallInTheWayPieces = 5;

// What a wall search minimises among the pieces in the way.
enum class WallMeasure {
    ToTarget,       // the piece's centre to the target point (findWall)
    ToSearchPoint,  // the piece's centre to the search point (findWall_new)
    ToUnit,         // the piece's centre to the unit's own cell (findWall_person)
};

// The wall piece in the way from the search point (ux, uy) to the target
// point (tx, ty): a standing piece of a group of more than 5 pieces whose
// footprint the segment meets, no farther from either end than the segment
// is long, whose surroundings touch the free area of (ux, uy); the one with
// the smallest measure, the first on a tie. -1 when there is none.
int findWallInTheWay(const std::vector<BuildingView>& buildings, const AStar& astar, int ux, int uy, int tx, int ty,
                     WallMeasure measure, int unitX, int unitY);

// Some cell of the wall piece's footprint grown by one, other than its logic
// position, lies in the free area of (x, y). A cell of no area (-1) touches
// nothing.
bool canAttackWall(const AStar& astar, int x, int y, const BuildingView& wall);

// A wall piece other than the one at index `except` (-1: none) blocks the
// line of attack from (x0, y0) to (x1, y1): standing, of a group of more than
// 5 pieces, its footprint met by the segment, its centre no farther from
// either end than the segment is long. The ends are taken as given (the
// target's centre is not truncated).
bool wallInLine(const std::vector<BuildingView>& buildings, float x0, float y0, float x1, float y1, int except);

}  // namespace fort
