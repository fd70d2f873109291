/*
 * Paints the standing buildings and the units' reservations into the grids used for walking and
 * deployment. Each function clears its map and refills it from the list it is given, so a repeated
 * call does not pile up on the last one; refurbishLogicMaps runs them together.
 */
#include "fort/map/LogicMaps.h"

#include "fort/map/AStar.h"
#include "fort/map/MapData.h"
#include "fort/table/BuildingIds.h"

namespace fort {

namespace {

bool isLargeObstacle(const MapBuilding& b) {
    return building_id::isObstacle(b.id) && b.width == 2;
}

// The footprint of b shrunk by margin cells on every side (grown for a
// negative margin), as a rectangle filled with b's id.
void fillFootprint(MapData& map, const MapBuilding& b, int margin) {
    // The margin comes off both sides, and the start is counted back from the largest corner. For
    // x = 10 and width 6, margin 1 fills 6 to 9, and margin -2 fills 3 to 12.
    const int size = b.width - 2 * margin;
    map.set(b.x - b.width + 1 + margin, b.y - b.width + 1 + margin, size, size, b.id);
}

}  // namespace

void fillLogicMap(MapData& logicMap, const std::vector<MapBuilding>& buildings) {
    logicMap.cleanup();
    for (const MapBuilding& b : buildings) {
        if (!b.standing) {
            continue;
        }
        if (b.kind == kWallKind || isLargeObstacle(b)) {
            fillFootprint(logicMap, b, 0);
        } else if (building_id::isTroopHousing(b.id)) {
            fillFootprint(logicMap, b, 4);
        } else {
            fillFootprint(logicMap, b, 1);
        }
    }
}

void fillNoDeployMap(MapData& noDeployMap, const std::vector<MapBuilding>& buildings) {
    noDeployMap.cleanup();
    for (const MapBuilding& b : buildings) {
        if (b.standing && building_id::isDestructible(b.id)) {
            fillFootprint(noDeployMap, b, -2);
        }
    }
}

void recountDestinations(MapData& destMap, const std::vector<MapCell>& reservations) {
    destMap.cleanup();
    for (const MapCell& cell : reservations) {
        // Adding rather than setting lets several units share a destination and each be counted.
        destMap.add(cell.x, cell.y, 1);
    }
}

void refurbishLogicMaps(AStar& astar, MapData* noDeployMap, const std::vector<MapBuilding>& buildings,
                        const std::vector<MapCell>& reservations) {
    fillLogicMap(astar.logicMap, buildings);
    recountDestinations(astar.destMap, reservations);
    if (noDeployMap) {
        fillNoDeployMap(*noDeployMap, buildings);
    }
}

}  // namespace fort
