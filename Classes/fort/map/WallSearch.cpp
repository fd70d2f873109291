/*
 * Finds wall pieces that stand between two points. Both searches walk the building list and share
 * one geometric filter, so a piece in the way means the same to each. The search for a piece to
 * attack also demands that the piece borders the free area of the search point and then minimises
 * the chosen measure, while the line test stops at its first hit and ignores areas.
 */
#include "fort/map/WallSearch.h"

#include <cmath>

#include "fort/map/AStar.h"
#include "fort/map/AreaRules.h"
#include "fort/map/WallGeometry.h"
#include "fort/table/BuildingIds.h"

namespace fort {

namespace {

float distance(float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}

// A standing piece of a long enough wall whose footprint the segment meets
// and whose centre lies within the segment's length of both ends.
bool liesInTheWay(const BuildingView& w, float x0, float y0, float x1, float y1) {
    if (!w.standing || !building_id::isWall(w.id) || w.wallCount <= kWallInTheWayPieces) {
        return false;
    }
    // The logic position is the largest corner, so the rectangle starts width - 1 cells lower: x
    // 10 with width 2 gives a left edge of 9.
    const engine::Rect footprint(static_cast<float>(w.x - w.width + 1), static_cast<float>(w.y - w.width + 1),
                                 static_cast<float>(w.width), static_cast<float>(w.width));
    if (!IsLineIntersectRect(engine::Vec2(x0, y0), engine::Vec2(x1, y1), footprint)) {
        return false;
    }
    // The segment test also accepts collinear segments that lie apart. A line from (0, 0) to (4,
    // 4) thus meets the diagonal of a piece near (10, 10), and only this length limit, about 5.7,
    // rejects it.
    const float length = distance(x0, y0, x1, y1);
    return distance(w.centreX, w.centreY, x1, y1) <= length && distance(x0, y0, w.centreX, w.centreY) <= length;
}

}  // namespace

int findWallInTheWay(const std::vector<BuildingView>& buildings, const AStar& astar, int ux, int uy, int tx, int ty,
                     WallMeasure measure, int unitX, int unitY) {
    int best = -1;
    float bestDistance = 9999999.0f;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const BuildingView& w = buildings[i];
        if (!liesInTheWay(w, static_cast<float>(ux), static_cast<float>(uy), static_cast<float>(tx),
                          static_cast<float>(ty)) ||
            !canAttackWall(astar, ux, uy, w)) {
            continue;
        }
        float d = 0;
        switch (measure) {
            case WallMeasure::ToTarget:
                d = distance(w.centreX, w.centreY, static_cast<float>(tx), static_cast<float>(ty));
                break;
            case WallMeasure::ToSearchPoint:
                d = distance(w.centreX, w.centreY, static_cast<float>(ux), static_cast<float>(uy));
                break;
            case WallMeasure::ToUnit:
                d = distance(w.centreX, w.centreY, static_cast<float>(unitX), static_cast<float>(unitY));
                break;
        }
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

bool canAttackWall(const AStar& astar, int x, int y, const BuildingView& wall) {
    const int area = astar.getAreaIndex(x, y);
    // One cell is added on each side of the footprint: x 10 with width 1 scans 9 to 11.
    for (int cx = wall.x - wall.width; cx <= wall.x + 1; ++cx) {
        for (int cy = wall.y - wall.width; cy <= wall.y + 1; ++cy) {
            // The bounds test comes before the area lookup because a piece at the map's edge has
            // neighbours outside the grid.
            if ((cx != wall.x || cy != wall.y) && astar.areaMap.isValidPos(cx, cy) &&
                isSameArea(astar.getAreaIndex(cx, cy), area)) {
                return true;
            }
        }
    }
    return false;
}

bool wallInLine(const std::vector<BuildingView>& buildings, float x0, float y0, float x1, float y1, int except) {
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        if (static_cast<int>(i) != except && liesInTheWay(buildings[i], x0, y0, x1, y1)) {
            return true;
        }
    }
    return false;
}

}  // namespace fort
