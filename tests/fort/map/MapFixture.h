#pragma once

#include <string>
#include <vector>

#include "fort/map/AStar.h"
#include "fort/map/MapData.h"
#include "fort/map/TargetViews.h"

namespace fort::test {

// Building ids the fixtures draw with.
constexpr int kFixtureBuilding = 20101;  // '#'
constexpr int kFixtureWall = 10301;      // 'W'

// A logic map drawn in text, one string per row (y), one character per
// cell (x): '.' free, '#' a building, 'W' a wall piece, 'S' the start and
// 'D' the destination on free cells, 'd' the destination on a building.
struct DrawnMap {
    std::vector<std::string> rows;
    int startX = -1;
    int startY = -1;
    int destX = -1;
    int destY = -1;
};

// Sizes the finder's grids to the drawing and fills its logic map.
DrawnMap loadMap(AStar& astar, const std::vector<std::string>& rows);

// Cells as "x,y x,y ...".
std::string formatPath(const std::vector<AStarNode>& path);

// The drawing with the path's cells numbered 0-9 in order (repeating), for
// failure messages.
std::string drawPath(const DrawnMap& map, const std::vector<AStarNode>& path);

// A label grid as rows of labels, '-' for -1, cells separated by spaces.
std::string formatLabels(const MapData& labels);

// A building as the scene would describe it: centre from the footprint,
// defence and resource flags from the kind and id, destroyable.
BuildingView building(int x, int y, int width, int id, int kind);
// A wall piece (width 2) of a group of `pieces` pieces.
BuildingView wallPiece(int x, int y, int pieces);

// Sizes the finder's grids, fills the logic map from the buildings and
// labels the free areas and wall groups.
void loadBase(AStar& astar, int width, int height, const std::vector<BuildingView>& buildings);

}  // namespace fort::test
