#pragma once

#include <vector>

#include "fort/map/LogicMaps.h"
#include "fort/map/TargetViews.h"

namespace fort {

class AStar;

// Kinds of findNearPerson.
namespace PersonKind {
constexpr int kGround = 0;        // ground units only
constexpr int kFlying = 1;        // flying units only
constexpr int kFlyingFirst = 2;   // flying units, else any
constexpr int kHeroesFirst = 3;   // heroes, else any
}  // namespace PersonKind

// The nearest unit of the list around (x, y) whose truncated cell distance d
// satisfies minRange <= d <= 2 x maxRange (a minimum of 0 is no minimum),
// of the kind and, unless state is -1, in that state. Units off the scene,
// dead or hidden never count. The first listed wins a tie. -1 when none.
int findNearPerson(const std::vector<UnitView>& units, int x, int y, int minRange, int maxRange, int kind,
                   int state);

// The nearest enemy that the unit reaches from its cell: alive, visible, on
// the scene, no flier unless hitsAir; a unit that does not shoot only
// considers enemies of its own free area. Reach: cell distance up to
// AttackRange / 80 + 2 x range bonus + the enemy's width. The nearest is
// kept as a whole number, so a later enemy replaces it only when nearer
// than that. -1 when none.
int canAttackEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, const AStar& astar, bool hitsAir);

// The nearest enemy (the same filters and rule) within 5 cells in the
// unit's free area, shooter or not. -1 when none.
int findFlashEnemy(const std::vector<UnitView>& enemies, const UnitView& unit, const AStar& astar, bool hitsAir);

// A healer's patient: the unit of the list nearest (x, y) (to its centre)
// that is on the scene, alive, of the side and not a healer itself; its hit
// points are not looked at. -1 when none.
int findNearSoldierWithAddHP(const std::vector<UnitView>& units, int x, int y, int side);

// Whether the unit at `self` in its side's list may stop on its cell: no
// earlier unit of the list that is alive, visible, on the scene, of the same
// flying kind and neither walking nor jumping stands there.
bool canStop(const std::vector<UnitView>& units, int self);

// The straight line a flier takes from (ux, uy) to (x, y): each step moves
// one cell on each axis not yet at the goal; max(|dx|, |dy|) cells, the
// start left out.
std::vector<MapCell> flyingLine(int ux, int uy, int x, int y);

}  // namespace fort
