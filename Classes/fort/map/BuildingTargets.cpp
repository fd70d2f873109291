/*
 * Picks the building a unit attacks and the cell it attacks from. unitTargetClass gives the class,
 * chooseAttackBuilding turns it into a list index by one or two scans for the nearest candidate,
 * and the two tile functions pick a cell by how many units already head there. Nothing here keeps
 * state or changes a map, so a chosen tile counts as claimed only once the caller records it in
 * the destination counts.
 */
#include "fort/map/BuildingTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fort/map/AStar.h"
#include "fort/map/AreaRules.h"
#include "fort/map/MapData.h"

namespace fort {

namespace {

enum class Pass { First, SameArea };

// Whether a candidate counts for the class in the given pass.
bool accepts(int targetClass, Pass pass, const BuildingView& b) {
    switch (targetClass) {
        case TargetClass::kAny:
        case TargetClass::kNearestOnly:
            return !b.isWallPiece();
        case TargetClass::kDefences:
            // Mortars count in the first pass only.
            return pass == Pass::First ? b.defence : (b.kind == 3 || b.kind == 6 || b.kind == 7);
        case TargetClass::kWalls:
        case TargetClass::kWallsThenAny:
            return b.isWallPiece();
        case TargetClass::kResources:
            return b.resource;
        default:
            return true;  // 4, other positive classes and negative ones: anything
    }
}

bool isCandidate(const BuildingView& b) {
    return b.standing && b.destroyable;
}

// The nearest candidate that the filter accepts; -1 when none.
template <typename Filter>
int nearest(const std::vector<BuildingView>& buildings, int x, int y, Filter filter) {
    // bestDistance means nothing until best is set, hence the best < 0 test below. The strict
    // comparison keeps the earlier building on a tie.
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const BuildingView& b = buildings[i];
        if (!isCandidate(b) || !filter(b)) {
            continue;
        }
        const int distance = b.distanceFrom(x, y);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

int unitTargetClass(int timedSlot12, int permanentSlot12, int unitType) {
    // Slot values are stored one higher than the class, so 0 can mean unset and 1 can still select
    // class 0. A timed value of 3 gives class 2 (walls) even for a unit of type 103.
    if (timedSlot12 != 0) {
        return timedSlot12 - 1;
    }
    if (permanentSlot12 != 0) {
        return permanentSlot12 - 1;
    }
    switch (unitType) {
        case 103:
            return TargetClass::kResources;
        case 104:
            return TargetClass::kDefences;
        case 105:
            return TargetClass::kWalls;
        default:
            return TargetClass::kAny;
    }
}

TargetChoice chooseAttackBuilding(const std::vector<BuildingView>& buildings, const AStar& astar, int x, int y,
                                  int targetClass, bool flying) {
    // This scan ignores free areas, so the result may stand in an area the unit cannot walk to
    // without crossing walls.
    const int first =
        nearest(buildings, x, y, [&](const BuildingView& b) { return accepts(targetClass, Pass::First, b); });
    // Walls fall back directly to the nearest other building, and that index may itself be -1.
    // Other positive classes retry as class 0, which is not positive, so the recursion goes one
    // level deep at most.
    if (first < 0) {
        if (targetClass == TargetClass::kWalls) {
            return {nearest(buildings, x, y, [](const BuildingView& b) { return !b.isWallPiece(); }), true};
        }
        if (targetClass > 0) {
            return chooseAttackBuilding(buildings, astar, x, y, TargetClass::kAny, flying);
        }
        return {};
    }
    if (flying) {
        return {first, false};
    }
    if (targetClass == TargetClass::kNearestOnly) {
        return {first, true};
    }
    // A unit on an occupied cell has label -1, which matches no building, so the first choice
    // stands. A building is looked up by its largest corner: the logic map normally leaves that
    // corner free for shrunken footprints, but a wall piece covers its own.
    const int area = astar.getAreaIndex(x, y);
    const int own = nearest(buildings, x, y, [&](const BuildingView& b) {
        return accepts(targetClass, Pass::SameArea, b) && isSameArea(astar.getAreaIndex(b.x, b.y), area);
    });
    if (own >= 0) {
        // The distances are squared, so the roots are needed before 10 cells can be added. With 25
        // for the first choice and 196 for the own-area one, 5 + 10 > 14 picks the own area; with
        // 225 the test is 15 > 15 and the first choice stays.
        const float firstDistance = std::sqrt(static_cast<float>(buildings[first].distanceFrom(x, y)));
        const float ownDistance = std::sqrt(static_cast<float>(buildings[own].distanceFrom(x, y)));
        if (firstDistance + 10.0f > ownDistance) {
            return {own, true};
        }
    }
    return {first, true};
}

bool hasAttackBuilding(const std::vector<BuildingView>& buildings) {
    return std::any_of(buildings.begin(), buildings.end(), [](const BuildingView& b) {
        return b.standing && (b.kind == 3 || b.kind == 6 || b.kind == 7);
    });
}

bool hasResourceBuilding(const std::vector<BuildingView>& buildings) {
    return std::any_of(buildings.begin(), buildings.end(),
                       [](const BuildingView& b) { return b.standing && b.resource; });
}

void ringAttackTile(const MapData& destMap, int x, int y, const BuildingView& building, int& tileX, int& tileY) {
    // The building's position is its largest corner, so the footprint runs back from it: x = 10
    // with width 4 covers 7 to 10.
    const int w = building.width;
    const int left = building.x - w + 1;
    const int top = building.y - w + 1;
    bool found = false;
    int bestCount = 0;
    float bestDistance = 0;
    for (int cx = left; cx <= building.x; ++cx) {
        for (int cy = top; cy <= building.y; ++cy) {
            const bool border = cx == left || cx == building.x || cy == top || cy == building.y;
            if (!border || !destMap.isValidPos(cx, cy)) {
                continue;
            }
            const int count = destMap.get(cx, cy);
            const int dx = std::abs(cx - x);
            const int dy = std::abs(cy - y);
            const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // The count outranks the distance: an unclaimed cell 9 away beats one that a single
            // unit heads for 1 away.
            if (!found || count < bestCount || (count == bestCount && distance < bestDistance)) {
                found = true;
                bestCount = count;
                bestDistance = distance;
                tileX = cx;
                tileY = cy;
            }
        }
    }
    if (!found) {
        // Never leave the caller's tile as it came: the footprint cell
        // nearest the unit, kept on the grid.
        tileX = std::clamp(std::clamp(x, left, building.x), 0, std::max(destMap.getWidth() - 1, 0));
        // The inner max keeps the upper bound from dropping below 0 on an empty grid, since
        // std::clamp needs ordered bounds.
        tileY = std::clamp(std::clamp(y, top, building.y), 0, std::max(destMap.getHeight() - 1, 0));
    }
}

namespace {

// Clamps c into lo..hi; the mark says where it was: 0 inside, 1 above, 2 below.
int clampWithMark(int c, int lo, int hi, int& mark) {
    if (c > hi) {
        mark = 1;
        return hi;
    }
    if (c < lo) {
        mark = 2;
        return lo;
    }
    mark = 0;
    return c;
}

// The first cell a = 1, 2, ... to the lower and then the higher side of
// `along` within lo..hi that is free and unclaimed; false when none.
template <typename CellOk>
bool slide(int& along, int lo, int hi, int w, CellOk ok) {
    // Offsets up to w - 1 reach the whole side from any starting cell. On failure along is left
    // untouched, so the caller keeps its clamped cell.
    for (int a = 1; a < w; ++a) {
        if (along - a >= lo && ok(along - a)) {
            along -= a;
            return true;
        }
        if (along + a <= hi && ok(along + a)) {
            along += a;
            return true;
        }
    }
    return false;
}

}  // namespace

void slideAttackTile(const MapData& logicMap, const MapData& destMap, int x, int y, int tx, int ty, int w,
                     float centreX, float centreY, int& tileX, int& tileY) {
    const int left = tx - w + 1;
    const int top = ty - w + 1;
    int markX = 0;
    int markY = 0;
    tileX = clampWithMark(x, left, tx, markX);
    tileY = clampWithMark(y, top, ty, markY);
    // An unclaimed clamped cell is taken without looking at logicMap; only the replacement cells
    // below must also be free of buildings.
    if (destMap.get(tileX, tileY) == 0) {
        return;
    }
    // A unit within the footprint's x range faces its top or bottom side, so the tile slides along
    // x; one beside it slides along y.
    bool alongX = markX == 0;
    // Off a corner, the larger offset from the centre decides which side is faced. Offsets of 5.5
    // in x and 3.5 in y slide along y; whole parts are compared, so 3.9 against 3.2 is a tie and
    // slides along x.
    if (markX != 0 && markY != 0) {
        alongX = !(static_cast<int>(std::fabs(y - centreY)) < static_cast<int>(std::fabs(x - centreX)));
    }
    const auto open = [&](int cx, int cy) { return logicMap.get(cx, cy) == 0 && destMap.get(cx, cy) == 0; };
    if (alongX) {
        const int row = tileY;
        slide(tileX, left, tx, w, [&](int cx) { return open(cx, row); });
    } else {
        const int column = tileX;
        slide(tileY, top, ty, w, [&](int cy) { return open(column, cy); });
    }
}

}  // namespace fort
