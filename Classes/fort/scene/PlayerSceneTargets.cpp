// Building targets and attack tiles, unit targets and tile sharing, paths:
// the scene's lists handed to the searches of fort/map/, and the searches'
// answers applied to the units.
#include <cmath>

#include "fort/building/Building.h"
#include "fort/building/Building_Wall.h"
#include "fort/map/BuildingTargets.h"
#include "fort/map/UnitTargets.h"
#include "fort/object/BuffSlots.h"
#include "fort/scene/PlayerScene.h"
#include "fort/scene/SceneViews.h"
#include "fort/table/BuildingIds.h"
#include "fort/unit/Person.h"
#include "fort/unit/UnitIds.h"

namespace fort {

namespace {

// The target loop's first step budget, and what a change of target class adds.
constexpr int kTargetLoopSteps = 30;
// Paths toward an enemy unit.
constexpr int kChaseSteps = 30;
// The short search that tells whether a close enemy can be reached.
constexpr int kFlashSteps = 10;
// A hero defender only chases attackers within 20 cells (squared).
constexpr int kHeroChaseSquared = 400;

// The wait before a unit looks for a new target: 6.5 s for an attacker, 0.5 s for a defender, and
// 0 for any other side.
float retargetSecondsFor(int side) {
    return side == Person::kAttacker ? 6.5f : side == Person::kDefender ? 0.5f : 0.0f;
}

// Appends the last search's path, less the cells the unit stands on.
void appendFoundPath(const AStar& astar, Person* unit) {
    // Cells are added behind whatever path the unit already has, so a caller that wants a fresh
    // route clears the old one first. A unit at (4, 7) given the result (4, 7), (5, 7), (6, 8)
    // receives only (5, 7) and (6, 8).
    for (const AStarNode& node : astar.resultList()) {
        if (node.x != unit->getLogicX() || node.y != unit->getLogicY()) {
            unit->addPath(node.x, node.y);
        }
    }
}

// The list a unit's enemies stand in: defenders for an attacker, attackers
// for a defender or a villager.
int enemySide(const Person& unit) {
    return unit.side == Person::kAttacker ? Person::kDefender : Person::kAttacker;
}

}  // namespace

// ----- building targets --------------------------------------------------------

Building* PlayerScene::findNearAttackBuildingEx(Person* unit, engine::Vec2& tile) {
    // The preferred class comes from three inputs together: the unit's TargetKind buff, its
    // TargetKind talent and the type part of its id. The search then starts from the unit's own
    // cell.
    const int targetClass = unitTargetClass(unit->buff(Slot::TargetKind).value, unit->talent(Slot::TargetKind).value,
                                            unit_id::typeOf(unit->unitId));
    return findNearAttackBuilding(unit, tile, unit->getLogicX(), unit->getLogicY(), targetClass);
}

// Here tile is both input and output. It is rewritten only when the choice asks for an attack
// tile; otherwise the caller's value stands, which is why runTargetLoop fills it with the unit's
// own cell beforehand. A null result leaves it untouched.
Building* PlayerScene::findNearAttackBuilding(Person* unit, engine::Vec2& tile, int x, int y, int targetClass) {
    const TargetChoice choice =
        chooseAttackBuilding(buildingViews(m_buildings), m_astar, x, y, targetClass, unit->isFlying());
    if (choice.index < 0) {
        return nullptr;
    }
    // The index refers to m_buildings in the order the views were built from it, so the list must
    // not change between the choice and this lookup.
    Building* const building = m_buildings[choice.index].get();
    if (choice.needsTile) {
        // Wall pieces get their tile from the slide search, other buildings from the ring search.
        // Both overwrite tile, and the unit's destination must follow the new value.
        if (building->kind == Building::kWall) {
            findBuildingAttackPos(unit, tile, x, y, building);
        } else {
            findBuildingAttackPos_new(unit, tile, x, y, building);
        }
        unit->updateDestPosition(static_cast<int>(tile.x), static_cast<int>(tile.y));
    }
    return building;
}

bool PlayerScene::hasAttackBuilding() const {
    return fort::hasAttackBuilding(buildingViews(m_buildings));
}

bool PlayerScene::hasResourceBuilding() const {
    return fort::hasResourceBuilding(buildingViews(m_buildings));
}

int PlayerScene::findBuildingAttackPos_new(Person*, engine::Vec2& tile, int x, int y, Building* building) {
    // The caller's tile seeds the ring search, unlike the slide searches below, which start from
    // (0, 0). Keep the seed: it is the value that comes back if the search writes nothing.
    int tileX = static_cast<int>(tile.x);
    int tileY = static_cast<int>(tile.y);
    ringAttackTile(m_astar.destMap, x, y, viewOf(*building), tileX, tileY);
    tile = engine::Vec2(static_cast<float>(tileX), static_cast<float>(tileY));
    return 1;
}

int PlayerScene::findBuildingAttackPos(Person*, engine::Vec2& tile, int x, int y, Building* building) {
    int tileX = 0;
    int tileY = 0;
    // The slide search needs both the logic map and the destination map, along with the building's
    // cell, width and centre. The return value is a constant 1, so it says nothing about whether a
    // good tile was found.
    slideAttackTile(m_astar.logicMap, m_astar.destMap, x, y, building->getLogicX(), building->getLogicY(),
                    building->getLogicWidth(), building->getCenterPt().x, building->getCenterPt().y, tileX, tileY);
    tile = engine::Vec2(static_cast<float>(tileX), static_cast<float>(tileY));
    return 1;
}

int PlayerScene::findPersonAttackPos(Person*, engine::Vec2& tile, int x, int y, Person* target) {
    int tileX = 0;
    int tileY = 0;
    // The same slide search as for a wall piece, fed with the unit's cell, width and centre. The
    // tile reflects where the target stands now and is not updated when it walks on.
    slideAttackTile(m_astar.logicMap, m_astar.destMap, x, y, target->getLogicX(), target->getLogicY(),
                    target->getLogicWidth(), target->getCenterPt().x, target->getCenterPt().y, tileX, tileY);
    tile = engine::Vec2(static_cast<float>(tileX), static_cast<float>(tileY));
    return 1;
}

// ----- paths -------------------------------------------------------------------

bool PlayerScene::setPersonPath(Person* unit, int x, int y, int extraSteps) {
    // Fliers take a straight line of cells and cannot fail, so extraSteps has no effect on them.
    // Walkers depend on the search, and when it fails their existing path is left as it was.
    // Neither branch clears old cells; nextAttackPerson and findFlashEnemy do that before calling.
    if (unit->isFlying()) {
        setPathFlying(unit, x, y);
        return true;
    }
    if (m_astar.search(unit->getLogicX(), unit->getLogicY(), x, y, 0, unit->isCanJumpWall(), false, false, extraSteps,
                       unit->getLogicWidth()) != 1) {
        return false;
    }
    appendFoundPath(m_astar, unit);
    return true;
}

void PlayerScene::setPathFlying(Person* unit, int x, int y) {
    for (const MapCell& cell : flyingLine(unit->getLogicX(), unit->getLogicY(), x, y)) {
        unit->addPath(cell.x, cell.y);
    }
}

void PlayerScene::setPathNormal(Person*, int, int) {}

void PlayerScene::setPathWall(Person*, int, int) {}

void PlayerScene::setPathAttack(Person*, int, int) {}

bool PlayerScene::nextAttackBuilding(Person* unit, bool flying, bool passWall) {
    // The old route goes before the loop runs, because found cells are appended. If the loop then
    // finds nothing, the unit is left without a path.
    unit->clearPath();
    return runTargetLoop(unit, flying, passWall, true);
}

bool PlayerScene::nextAttackBuildingOnDrop(Person* unit) {
    // The drop variant takes flying and wall jumping from the unit itself, and neither clears the
    // path nor sets the retarget timer.
    return runTargetLoop(unit, unit->isFlying(), unit->isCanJumpWall(), false);
}

// The path the last search found becomes the unit's way to its target.
void PlayerScene::takeFoundPath(Person* unit, Building* target, bool setsRetargetTimer) {
    // Must follow the search whose result is wanted, with no other search on m_astar in between,
    // since the cells are read from its last result list.
    target->setAttackTargetAni();
    if (setsRetargetTimer) {
        unit->retargetTimer = retargetSecondsFor(Person::kAttacker);
    }
    // fixPath works on the unit's stored path, so it has to come after the new cells are in.
    appendFoundPath(m_astar, unit);
    unit->fixPath();
}

// The target loop: the unit's target, then at most one building of class 0
// (for resource and defence raiders), then up to three wall pieces in the
// way, until a path is found.
bool PlayerScene::runTargetLoop(Person* unit, bool flying, bool passWall, bool setsRetargetTimer) {
    // A unit of type 103 or 104 may spend its first retry on a change of class; other types go
    // straight to walls. For those, tries runs 0, 1, 2, 3: the original target and three wall
    // pieces make four searches at most, and the failure at 3 ends the loop.
    const int type = unit_id::typeOf(unit->unitId);
    engine::Vec2 tile(static_cast<float>(unit->getLogicX()), static_cast<float>(unit->getLogicY()));
    Building* building = findNearAttackBuildingEx(unit, tile);
    if (!building) {
        return false;
    }
    int steps = kTargetLoopSteps;
    int tries = 0;
    for (;;) {
        // The target is set before its path is known. A false return from inside the loop
        // therefore leaves the last building tried as the unit's target.
        unit->target = building;
        // A flier heads for the building's centre and ignores the attack tile, so no search is run
        // and the first target is final.
        if (flying) {
            building->setAttackTargetAni();
            const engine::Vec2 centre = building->getCenterPt();
            setPathFlying(unit, static_cast<int>(centre.x), static_cast<int>(centre.y));
            return true;
        }
        // Working copies for the search, so that tile keeps the attack tile. After a search that
        // stopped short they are used as the nearest cell reached, both for the strike check and
        // as the start of the wall search.
        int endX = static_cast<int>(tile.x);
        int endY = static_cast<int>(tile.y);
        const bool found = m_astar.search(unit->getLogicX(), unit->getLogicY(), endX, endY, unit->getSearchLength(),
                                          passWall, false, building_id::isWall(building->buildingId), steps,
                                          unit->getLogicWidth()) == 1;
        // Read this at once: findNearAttackBuilding below is handed the same m_astar and may
        // change what it reports.
        const bool endsNear = m_astar.nearResult();
        if (found) {
            takeFoundPath(unit, building, setsRetargetTimer);
            return true;
        }
        if (tries == 0 && (type == 103 || type == 104)) {
            // While a building of the preferred class still stands, the unit does not switch; it
            // uses up the class retry and goes on to the walls. Only when that class is gone is
            // class 0 tried.
            const bool classStands = type == 104 ? hasAttackBuilding() : hasResourceBuilding();
            if (classStands) {
                ++tries;
            } else if (Building* other = findNearAttackBuilding(unit, tile, unit->getLogicX(), unit->getLogicY(),
                                                                TargetClass::kAny)) {
                // The new building comes with its own tile and a larger budget, 30 + 30 = 60
                // steps, and is searched for before any wall is considered. With tries now at 1,
                // two wall pieces remain.
                building = other;
                ++tries;
                steps += kTargetLoopSteps;
                continue;
            }
            // Nothing of class 0 either: the walls toward the target held.
        }
        if (tries > 2) {
            return false;
        }
        if (tries < 2 && endsNear && unit->canAttack(endX, endY, building)) {
            // The nearest reached cell is close enough to strike from.
            takeFoundPath(unit, building, setsRetargetTimer);
            return true;
        }
        // The first picks start from the end of the short path when there is one. From tries 2 on,
        // the last pick looks from the unit's own cell toward the centre of the current building,
        // which by then may itself be a wall piece.
        Building* const next = tries < 2 ? wallBefore(unit, tile, *building, endsNear, endX, endY)
                                         : findWall_person(unit, tile, unit->getLogicX(), unit->getLogicY(),
                                                           static_cast<int>(building->getCenterPt().x),
                                                           static_cast<int>(building->getCenterPt().y));
        if (!next) {
            return false;
        }
        // The wall replaces the target for the next round, and tile, passed by reference to the
        // wall finders, goes with it.
        building = next;
        ++tries;
    }
}

// The wall piece in the way to the target: from the end of a path that
// stopped short, else from the unit's cell; failing both, the nearest wall
// piece (or, without any, a building of class 0).
Building* PlayerScene::wallBefore(Person* unit, engine::Vec2& tile, const Building& target, bool endsNear, int endX,
                                  int endY) {
    const int ux = unit->getLogicX();
    const int uy = unit->getLogicY();
    const int centreX = static_cast<int>(target.getCenterPt().x);
    const int centreY = static_cast<int>(target.getCenterPt().y);
    // endX and endY mean something only when the search ended near, so without that the first
    // finder is skipped.
    Building* wall = endsNear ? findWall_new(unit, tile, endX, endY, centreX, centreY) : nullptr;
    if (!wall) {
        wall = findWall(unit, tile, ux, uy, centreX, centreY);
    }
    return wall ? wall : findNearAttackBuilding(unit, tile, ux, uy, TargetClass::kWallsThenAny);
}

// ----- unit targets --------------------------------------------------------------

Person* PlayerScene::findNearPerson(int x, int y, int minDist, int maxDist, int targetClass, int side,
                                    int state) const {
    // side indexes m_persons directly, so it is checked first; an unknown side simply has no
    // units.
    if (side < 0 || side >= kSides) {
        return nullptr;
    }
    const std::vector<engine::RefPtr<Person>>& units = m_persons[side];
    // The search answers with an index into the same list, negative for none. The returned pointer
    // is borrowed from the list's reference.
    const int found = fort::findNearPerson(PersonList{units}, x, y, minDist, maxDist, targetClass, state);
    return found < 0 ? nullptr : units[found].get();
}

bool PlayerScene::nextAttackPerson(Person* unit, bool hitsAir) {
    const int ux = unit->getLogicX();
    const int uy = unit->getLogicY();
    const int kind = hitsAir ? PersonKind::kFlyingFirst : PersonKind::kGround;
    // Both branches look among the attackers, so this serves units that defend. A hero goes
    // through the extra distance limit.
    Person* const enemy = unit->isHero() ? nextAttackPerson_Hero(ux, uy, hitsAir)
                                         : findNearPerson(ux, uy, 0, 999999, kind, Person::kAttacker, -1);
    if (!enemy) {
        return false;
    }
    unit->target = enemy;
    unit->retargetTimer = 0.5f;
    // Clear first, because setPersonPath appends. Its result is not passed on: true means a target
    // was taken, even if no path to it was found.
    unit->clearPath();
    engine::Vec2 tile;
    findPersonAttackPos(unit, tile, ux, uy, enemy);
    setPersonPath(unit, static_cast<int>(tile.x), static_cast<int>(tile.y), kChaseSteps);
    return true;
}

Person* PlayerScene::nextAttackPerson_Hero(int x, int y, bool hitsAir) const {
    Person* const enemy = findNearPerson(x, y, 0, 999999, hitsAir ? PersonKind::kFlyingFirst : PersonKind::kGround,
                                         Person::kAttacker, -1);
    if (!enemy) {
        return nullptr;
    }
    // Only the one enemy the search picked is measured; if it is too far, no other is tried.
    // Squares avoid a root: offsets 12 and 16 give 144 + 256 = 400 and still pass, while 13 and 16
    // give 425 and return null.
    const int dx = x - enemy->getLogicX();
    const int dy = y - enemy->getLogicY();
    return dx * dx + dy * dy <= kHeroChaseSquared ? enemy : nullptr;
}

Person* PlayerScene::canAttackEnemy(Person* unit, bool hitsAir) const {
    const std::vector<engine::RefPtr<Person>>& enemies = m_persons[enemySide(*unit)];
    // A query only: the unit's target, path and timer stay as they are, and the caller decides
    // what to do with the enemy.
    const int found = fort::canAttackEnemy(PersonList{enemies}, viewOf(*unit), m_astar, hitsAir);
    return found < 0 ? nullptr : enemies[found].get();
}

bool PlayerScene::findFlashEnemy(Person* unit, bool hitsAir) {
    const std::vector<engine::RefPtr<Person>>& enemies = m_persons[enemySide(*unit)];
    if (enemies.empty()) {
        return false;  // asked every step by every unit at a building: spare it the unit's view
    }
    const int found = fort::findFlashEnemy(PersonList{enemies}, viewOf(*unit), m_astar, hitsAir);
    if (found < 0) {
        return false;
    }
    // Hold the enemy: the path calls below touch nothing of the lists, but
    // the reference keeps the pointer honest.
    const engine::RefPtr<Person> enemy = enemies[found];
    // A trial run to the enemy's own cell with 10 extra steps. Its path is never given to the
    // unit; it only decides whether the change of target goes ahead. On failure the unit keeps its
    // old target, timer and path.
    int toX = enemy->getLogicX();
    int toY = enemy->getLogicY();
    if (m_astar.search(unit->getLogicX(), unit->getLogicY(), toX, toY, 0, unit->isCanJumpWall(), false, false,
                       kFlashSteps, unit->getLogicWidth()) != 1) {
        return false;
    }
    unit->target = enemy.get();
    unit->retargetTimer = retargetSecondsFor(unit->side);
    unit->clearPath();
    engine::Vec2 tile;
    // The real route goes to an attack tile beside the trial's goal and gets 30 extra steps. By
    // now the old path is gone and the target changed, so a false return here does not mean the
    // unit is unchanged.
    findPersonAttackPos(unit, tile, unit->getLogicX(), unit->getLogicY(), enemy.get());
    return setPersonPath(unit, static_cast<int>(tile.x), static_cast<int>(tile.y), kChaseSteps);
}

Person* PlayerScene::findNearSoldierWithAddHP(int x, int y, int side) const {
    if (side < 0 || side >= kSides) {
        return nullptr;
    }
    const std::vector<engine::RefPtr<Person>>& units = m_persons[side];
    // The side is needed twice: to pick the list and as an argument of the search itself.
    const int found = fort::findNearSoldierWithAddHP(PersonList{units}, x, y, side);
    return found < 0 ? nullptr : units[found].get();
}

bool PlayerScene::hasPerson(const Person* unit, bool visibleOnly) const {
    // The unit is read before the lists are searched, so the pointer must still refer to a living
    // object; this is no test for a stale one. Membership is then decided by identity, across all
    // sides.
    if (!unit || unit->isEmptyHP() || unit->placement == Person::Released || (visibleOnly && unit->isHidden())) {
        return false;
    }
    for (const std::vector<engine::RefPtr<Person>>& units : m_persons) {
        for (const engine::RefPtr<Person>& listed : units) {
            if (listed.get() == unit) {
                return true;
            }
        }
    }
    return false;
}

bool PlayerScene::canStop(const Person* unit) const {
    // A unit with an unknown side, or one not found in its list, has nobody to share a tile with
    // and may stop.
    if (unit->side < 0 || unit->side >= kSides) {
        return true;
    }
    const std::vector<engine::RefPtr<Person>>& units = m_persons[unit->side];
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i].get() == unit) {
            // The tile-sharing rule works by position in the list, so the pointer is first turned
            // into its index.
            return fort::canStop(PersonList{units}, static_cast<int>(i));
        }
    }
    return true;
}

void PlayerScene::addWorker(int, int) {}

void PlayerScene::addDefenceHero() {}

}  // namespace fort
