#pragma once

#include <vector>

namespace fort {

class AStar;
class MapData;

// What the logic maps need of one building of the scene's list. The scene
// describes its buildings in list order; later buildings overwrite earlier
// ones where their rectangles overlap.
struct MapBuilding {
    int x = 0;  // logic position: the footprint's largest corner
    int y = 0;
    int width = 0;     // footprint width in cells (the table's BuildingWidth x 2)
    int id = 0;        // building id: kind x 100 + level
    int kind = 0;      // object kind; 5 is a wall piece
    bool standing = true;  // hit points not empty; fallen buildings leave no mark
};

// A cell a unit has reserved as its destination.
struct MapCell {
    int x = 0;
    int y = 0;
};

// Object kind of a wall piece.
constexpr int kWallKind = 5;

// The logic map: each standing building's id over the cells units may not
// walk: the whole footprint of a wall piece and of a large obstacle (width 2),
// the footprint shrunk by four cells on every side for a troop housing, and
// shrunk by one cell for every other building, so units walk along its outer
// ring. Cells of no building are 0.
void fillLogicMap(MapData& logicMap, const std::vector<MapBuilding>& buildings);

// The no-deploy map: each standing destructible building's id (traps,
// decorations and obstacles are left out) over its footprint grown by two
// cells on every side; 0 where units may be dropped.
void fillNoDeployMap(MapData& noDeployMap, const std::vector<MapBuilding>& buildings);

// The destination counts: per cell the number of reservations on it. A
// recount rather than a reset, so that a rebuild in the middle of a battle
// leaves every unit's later "leave the old destination" at a count it holds.
void recountDestinations(MapData& destMap, const std::vector<MapCell>& reservations);

// The scene's onRefurbishLogicMap over the path finder's grids: the logic
// map and the destination counts, and the no-deploy map when one is given
// (null keeps it: a building destroyed in battle leaves the no-deploy area
// as the battle began). The free areas are not relabelled here: callers
// run AStar::rebuildMapArea afterwards.
void refurbishLogicMaps(AStar& astar, MapData* noDeployMap, const std::vector<MapBuilding>& buildings,
                        const std::vector<MapCell>& reservations);

}  // namespace fort
