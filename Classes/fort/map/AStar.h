#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fort/map/MapData.h"
#include "fort/table/BuildingIds.h"

namespace fort {

// One step of a path: the cell, where it was reached from and its search
// figures. Paths hand these out; walkers read x and y.
struct AStarNode {
    int x = 0;
    int y = 0;
    int parentX = 0;
    int parentY = 0;
    int f = 100000000;  // ordering key: g + squared distance to the destination
    int g = 100000000;  // steps from the start (straight and diagonal cost 1)
    int step = 0;       // always equal to g
    int startDist = 0;  // Manhattan distance from the start cell
    int destDist = 0;   // Manhattan distance to the destination cell

    // Same cell.
    bool operator==(const AStarNode& other) const { return x == other.x && y == other.y; }
    // Smaller key first.
    bool operator<(const AStarNode& other) const { return f < other.f; }
};

// The map scene's one path finder and the grids it works on.
//
// Grids (all sized by initMaps, 84 x 84 in the scene; any size in tests):
//   logicMap     id of the building standing on a cell, 0 when free. Written
//                by refurbishLogicMaps (LogicMaps.h); the search reads it.
//   areaMap      free-area labels: -1 on an occupied cell, else a positive
//                label shared by the cells of one connected free area.
//                Written by rebuildMapArea.
//   destMap      per cell the number of units heading for it. Units add 1
//                at their new destination and take 1 at their old one;
//                refurbishLogicMaps recounts it.
//   wallAreaMap  wall-group labels: -1 where no wall piece stands, else a
//                positive label shared by one connected group of pieces.
//                Written by rebuildMapArea_Wall.
//
// The search is a best-first search over the eight neighbours of a cell,
// keyed by steps so far plus the squared distance to the destination
// (equal keys in the order they were met). A cell is never reopened; the
// search stops early within an attack range, gives up after the straight
// distance plus extraSteps steps, and then builds a path to the reached
// cell nearest the destination. A found path with a detour is straightened
// once by a second search to its key point.
//
// Main thread only; one instance per scene. The search keeps its working
// state between calls (no allocation per search).
class AStar {
public:
    static constexpr int kMapSize = 84;

    AStar();
    ~AStar();
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    // Sizes the four grids (and the search's own) and zeroes them.
    void initMaps(int width = kMapSize, int height = kMapSize);

    MapData logicMap;
    MapData areaMap;
    MapData destMap;
    MapData wallAreaMap;

    // Searches a walking path from (fromX, fromY) to (toX, toY); both are
    // clamped into the grid, and toX, toY name the path's last cell on
    // return. Returns 1 when the destination was reached: with range above
    // 0, the first cell met within range of it (truncated distance) ends
    // the search and becomes the destination. Returns 0 when the step
    // budget (straight distance + extraSteps) ran out or nothing more was
    // reachable; nearResult() then tells whether the path leads to the
    // reached cell nearest the destination instead (it does whenever the
    // grid has cells). The path goes to resultList(), or keyResultList()
    // with toKeyList (the straightening search). passWall lets the path
    // cross wall pieces; wallTarget has no effect; unitWidth 2 or more keeps
    // the walker off the grid's outermost ring. Start equal to destination:
    // 1 with an empty path.
    int search(int fromX, int fromY, int& toX, int& toY, int range, bool passWall, bool toKeyList, bool wallTarget,
               int extraSteps, int unitWidth);

    // The last search's path, start cell first, destination last. A
    // straightened path holds its key point twice in a row.
    const std::vector<AStarNode>& resultList() const { return m_resultList; }
    // The straightening search's path.
    const std::vector<AStarNode>& keyResultList() const { return m_keyResultList; }
    // Set by the last search that did not reach its destination: the path
    // leads to the nearest reached cell.
    bool nearResult() const { return m_nearResult; }

    // Moves a destination standing on an occupied cell back along the
    // straight line toward (fromX, fromY), to the first free cell met while
    // walking at most half the way (the units' wandering).
    void procDestPt(int fromX, int fromY, int& toX, int& toY) const;

    // Relabels areaMap (wallAreaMap) from logicMap.
    void rebuildMapArea();
    void rebuildMapArea_Wall();

    // The free-area label of a cell; -1 outside the grid.
    int getAreaIndex(int x, int y) const { return areaMap.isValidPos(x, y) ? areaMap.get(x, y) : -1; }
    // The cell holds a wall piece (building id / 100 is 103); false outside.
    bool isWall(int x, int y) const { return isWallId(logicMap.get(x, y)); }

    static bool isWallId(int id) { return building_id::isWall(id); }
    // (x1 - x2)² + (y1 - y2)².
    static int countDistance(int x1, int y1, int x2, int y2);
    // Neighbour dir (0..7) of (x, y) into (nx, ny); returns dir + 1, or 0
    // when dir is above 7. Order: left, upper left, up, upper right, right,
    // lower right, down, lower left (x grows right, y down).
    static int procDir(int& dir, int& nx, int& ny, int x, int y);
    // The key point of a path: the node before the first fall of f after a
    // rise; -1 when the path has none.
    static int findKeyPt_Result(const std::vector<AStarNode>& path);

private:
    struct Search;
    struct Walk;
    struct End;
    enum class Outcome { Reached, GaveUp };

    // The search grid follows logicMap (size and contents).
    void refreshCells();
    End runSearch(const Walk& walk);
    // The path from the start to the end cell into out; straightens a
    // resultList path. Returns 1.
    int procCloseList(const Walk& walk, const End& end, std::vector<AStarNode>& out);
    // One straightening search to the key point of resultList.
    void straighten(const Walk& walk);
    // Splices keyResultList in front of resultList at the cell (x, y).
    int procResult(int x, int y);

    std::vector<AStarNode> m_resultList;
    std::vector<AStarNode> m_keyResultList;
    bool m_nearResult = false;

    // The search's working state (padded grid, marks, parents, open list).
    std::unique_ptr<Search> m_search;
};

}  // namespace fort
