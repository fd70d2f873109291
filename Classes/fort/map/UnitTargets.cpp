#include "fort/map/UnitTargets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fort/map/AStar.h"
#include "fort/map/AreaRules.h"

namespace fort {

namespace {

float cellDistance(int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

bool acceptsKind(int kind, const UnitView& u) {
    switch (kind) {
        case PersonKind::kGround:
            return !u.flying;
        case PersonKind::kFlying:
        case PersonKind::kFlyingFirst:
            return u.flying;
        case PersonKind::kHeroesFirst:
            return u.hero;
        default:
            return true;
    }
}

int nearPass(const std::vector<UnitView>& units, int x, int y, int minRange, int maxRange, int kind, int state,
             bool byKind) {
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const UnitView& u = units[i];
        if (u.offScene() || u.dead || u.hidden || (byKind && !acceptsKind(kind, u)) ||
            (state != -1 && u.state != state)) {
            continue;
        }
        const int d = static_cast<int>(cellDistance(x, y, u.x, u.y));
        if (d < minRange || d > 2 * maxRange) {
            continue;
        }
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

bool isEnemyTarget(const UnitView& e, bool hitsAir) {
    return !e.dead && !e.hidden && !e.offScene() && (hitsAir || !e.flying);
}

// The nearest of the enemies that pass: the best distance is kept as a
// whole number (starting at 99999999) and only a distance below it wins.
template <typename Passes>
int nearestEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, bool hitsAir, Passes passes) {
    int best = -1;
    int bestDistance = 99999999;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const UnitView& e = enemies[i];
        if (!isEnemyTarget(e, hitsAir)) {
            continue;
        }
        const float d = cellDistance(unit.x, unit.y, e.x, e.y);
        if (passes(e, d) && d < static_cast<float>(bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = static_cast<int>(d);
        }
    }
    return best;
}

}  // namespace

int findNearPerson(const std::vector<UnitView>& units, int x, int y, int minRange, int maxRange, int kind,
                   int state) {
    const int minimum = minRange == 0 ? -1 : minRange;
    const int found = nearPass(units, x, y, minimum, maxRange, kind, state, true);
    if (found < 0 && (kind == PersonKind::kFlyingFirst || kind == PersonKind::kHeroesFirst)) {
        return nearPass(units, x, y, minimum, maxRange, kind, state, false);
    }
    return found;
}

int canAttackEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, const AStar& astar, bool hitsAir) {
    const int area = astar.getAreaIndex(unit.x, unit.y);
    const float reach = static_cast<float>(unit.attackRange) / 40.0f / 2.0f + 2.0f * static_cast<float>(unit.rangeBonus);
    return nearestEnemy(enemies, unit, hitsAir, [&](const UnitView& e, float d) {
        if (!unit.shooter && !isSameArea(astar.getAreaIndex(e.x, e.y), area)) {
            return false;
        }
        return d <= reach + static_cast<float>(e.width);
    });
}

int findFlashEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, const AStar& astar, bool hitsAir) {
    const int area = astar.getAreaIndex(unit.x, unit.y);
    return nearestEnemy(enemies, unit, hitsAir, [&](const UnitView& e, float d) {
        return isSameArea(astar.getAreaIndex(e.x, e.y), area) && d <= 5.0f;
    });
}

int findNearSoldierWithAddHP(const std::vector<UnitView>& units, int x, int y, int side) {
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const UnitView& u = units[i];
        if (u.offScene() || u.dead || u.isHealer() || u.side != side) {
            continue;
        }
        const float dx = u.centreX - static_cast<float>(x);
        const float dy = u.centreY - static_cast<float>(y);
        const float d = std::sqrt(dx * dx + dy * dy);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

bool canStop(const std::vector<UnitView>& units, int self) {
    if (self < 0 || self >= static_cast<int>(units.size())) {
        return true;
    }
    const UnitView& me = units[self];
    for (int i = 0; i < self; ++i) {
        const UnitView& u = units[i];
        if (!u.dead && !u.offScene() && !u.hidden && u.flying == me.flying && u.state != 1 && u.state != 4 &&
            u.x == me.x && u.y == me.y) {
            return false;
        }
    }
    return true;
}

std::vector<MapCell> flyingLine(int ux, int uy, int x, int y) {
    const int stepX = (x > ux) - (x < ux);
    const int stepY = (y > uy) - (y < uy);
    const int steps = std::max(std::abs(x - ux), std::abs(y - uy));
    std::vector<MapCell> line;
    line.reserve(steps);
    MapCell cell{ux, uy};
    for (int i = 0; i < steps; ++i) {
        if (cell.x != x) {
            cell.x += stepX;
        }
        if (cell.y != y) {
            cell.y += stepY;
        }
        line.push_back(cell);
    }
    return line;
}

}  // namespace fort
