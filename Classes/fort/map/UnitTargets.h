#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "fort/map/AStar.h"
#include "fort/map/AreaRules.h"
#include "fort/map/LogicMaps.h"
#include "fort/map/TargetViews.h"

namespace fort {

// Kinds of findNearPerson.
namespace PersonKind {
constexpr int kGround = 0;        // ground units only
constexpr int kFlying = 1;        // flying units only
constexpr int kFlyingFirst = 2;   // flying units, else any
constexpr int kHeroesFirst = 3;   // heroes, else any
}  // namespace PersonKind

// The unit searches read a list through an adapter: size(), cell(i) (the
// unit's logic cell, cheap) and view(i) (its whole UnitView, read only for
// units the cell has not ruled out), so that the queries a battle asks every
// step cost little per unit. ViewList adapts plain views; the scene adapts
// its own units (SceneViews.h).
struct ViewList {
    const std::vector<UnitView>& views;

    std::size_t size() const { return views.size(); }
    MapCell cell(std::size_t i) const { return {views[i].x, views[i].y}; }
    const UnitView& view(std::size_t i) const { return views[i]; }
};

namespace unit_search {

inline float cellDistance(int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    return std::sqrt(static_cast<float>(dx * dx + dy * dy));
}

inline bool acceptsKind(int kind, const UnitView& u) {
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

inline bool isEnemyTarget(const UnitView& e, bool hitsAir) {
    return !e.dead && !e.hidden && !e.offScene() && (hitsAir || !e.flying);
}

inline long long squaredDistance(int x0, int y0, int x1, int y1) {
    const long long dx = x1 - x0;
    const long long dy = y1 - y0;
    return dx * dx + dy * dy;
}

template <typename Units>
int nearPass(const Units& units, int x, int y, int minimum, int maxRange, int kind, int state, bool byKind) {
    // Beyond this squared distance the truncated distance exceeds 2 x maxRange.
    const long long outside = (2LL * maxRange + 1) * (2LL * maxRange + 1);
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const MapCell c = units.cell(i);
        if (squaredDistance(x, y, c.x, c.y) > outside) {
            continue;
        }
        const int d = static_cast<int>(cellDistance(x, y, c.x, c.y));
        if (d < minimum || d > 2 * maxRange || (best >= 0 && d >= bestDistance)) {
            continue;
        }
        const auto& u = units.view(i);
        if (u.offScene() || u.dead || u.hidden || (byKind && !acceptsKind(kind, u)) ||
            (state != -1 && u.state != state)) {
            continue;
        }
        best = static_cast<int>(i);
        bestDistance = d;
    }
    return best;
}

// The nearest enemy that passes: the best distance is kept as a whole
// number (starting at 99999999) and only a distance below it wins. Enemies
// farther than `within` cells never pass.
template <typename Units, typename Passes>
int nearestEnemy(const Units& enemies, const UnitView& unit, bool hitsAir, long long within, Passes passes) {
    int best = -1;
    int bestDistance = 99999999;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        const MapCell c = enemies.cell(i);
        // At or beyond the best whole distance squared the distance cannot win.
        const long long squared = squaredDistance(unit.x, unit.y, c.x, c.y);
        if (squared > within * within || squared >= static_cast<long long>(bestDistance) * bestDistance) {
            continue;
        }
        const float d = cellDistance(unit.x, unit.y, c.x, c.y);
        if (!(d < static_cast<float>(bestDistance))) {
            continue;
        }
        const auto& e = enemies.view(i);
        if (isEnemyTarget(e, hitsAir) && passes(e, d)) {
            best = static_cast<int>(i);
            bestDistance = static_cast<int>(d);
        }
    }
    return best;
}

}  // namespace unit_search

// The nearest unit of the list around (x, y) whose truncated cell distance d
// satisfies minRange <= d <= 2 x maxRange (a minimum of 0 is no minimum),
// of the kind and, unless state is -1, in that state. Units off the scene,
// dead or hidden never count. The first listed wins a tie. -1 when none.
template <typename Units>
int findNearPerson(const Units& units, int x, int y, int minRange, int maxRange, int kind, int state) {
    const int minimum = minRange == 0 ? -1 : minRange;
    const int found = unit_search::nearPass(units, x, y, minimum, maxRange, kind, state, true);
    if (found < 0 && (kind == PersonKind::kFlyingFirst || kind == PersonKind::kHeroesFirst)) {
        return unit_search::nearPass(units, x, y, minimum, maxRange, kind, state, false);
    }
    return found;
}

// The nearest enemy that the unit reaches from its cell: alive, visible, on
// the scene, no flier unless hitsAir; a unit that does not shoot only
// considers enemies of its own free area. Reach: cell distance up to
// AttackRange / 80 + 2 x range bonus + the enemy's width. The nearest is
// kept as a whole number, so a later enemy replaces it only when nearer
// than that. -1 when none.
template <typename Units>
int canAttackEnemy(const Units& enemies, const UnitView& unit, const AStar& astar, bool hitsAir) {
    const int area = astar.getAreaIndex(unit.x, unit.y);
    const float reach =
        static_cast<float>(unit.attackRange) / 40.0f / 2.0f + 2.0f * static_cast<float>(unit.rangeBonus);
    return unit_search::nearestEnemy(enemies, unit, hitsAir, 99999999, [&](const UnitView& e, float d) {
        if (!unit.shooter && !isSameArea(astar.getAreaIndex(e.x, e.y), area)) {
            return false;
        }
        return d <= reach + static_cast<float>(e.width);
    });
}

// The nearest enemy (the same filters and rule) within 5 cells in the
// unit's free area, shooter or not. -1 when none.
template <typename Units>
int findFlashEnemy(const Units& enemies, const UnitView& unit, const AStar& astar, bool hitsAir) {
    const int area = astar.getAreaIndex(unit.x, unit.y);
    return unit_search::nearestEnemy(enemies, unit, hitsAir, 5, [&](const UnitView& e, float d) {
        return d <= 5.0f && isSameArea(astar.getAreaIndex(e.x, e.y), area);
    });
}

// A healer's patient: the unit of the list nearest (x, y) (to its centre)
// that is on the scene, alive, of the side and not a healer itself; its hit
// points are not looked at. -1 when none.
template <typename Units>
int findNearSoldierWithAddHP(const Units& units, int x, int y, int side) {
    int best = -1;
    float bestDistance = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto& u = units.view(i);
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

// Whether the unit at `self` in its side's list may stop on its cell: no
// earlier unit of the list that is alive, visible, on the scene, of the same
// flying kind and neither walking nor jumping stands there.
template <typename Units>
bool canStop(const Units& units, int self) {
    if (self < 0 || static_cast<std::size_t>(self) >= units.size()) {
        return true;
    }
    const MapCell at = units.cell(self);
    bool selfFlies = false;
    bool selfRead = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(self); ++i) {
        const MapCell c = units.cell(i);
        if (c.x != at.x || c.y != at.y) {
            continue;
        }
        if (!selfRead) {
            selfFlies = units.view(self).flying;
            selfRead = true;
        }
        const auto& u = units.view(i);
        if (!u.dead && !u.offScene() && !u.hidden && u.flying == selfFlies && u.state != 1 && u.state != 4) {
            return false;
        }
    }
    return true;
}

// Plain view lists, as the tests hand them.
inline int findNearPerson(const std::vector<UnitView>& units, int x, int y, int minRange, int maxRange, int kind,
                          int state) {
    return findNearPerson(ViewList{units}, x, y, minRange, maxRange, kind, state);
}
inline int canAttackEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, const AStar& astar,
                          bool hitsAir) {
    return canAttackEnemy(ViewList{enemies}, unit, astar, hitsAir);
}
inline int findFlashEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, const AStar& astar,
                          bool hitsAir) {
    return findFlashEnemy(ViewList{enemies}, unit, astar, hitsAir);
}
inline int findNearSoldierWithAddHP(const std::vector<UnitView>& units, int x, int y, int side) {
    return findNearSoldierWithAddHP(ViewList{units}, x, y, side);
}
inline bool canStop(const std::vector<UnitView>& units, int self) {
    return canStop(ViewList{units}, self);
}

// The straight line a flier takes from (ux, uy) to (x, y): each step moves
// one cell on each axis not yet at the goal; max(|dx|, |dy|) cells, the
// start left out.
std::vector<MapCell> flyingLine(int ux, int uy, int x, int y);

}  // namespace fort
