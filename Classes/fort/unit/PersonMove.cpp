// Walking: the path queue, each step from cell to cell, wall jumps, the end
// of a path, reserved destinations, throws, fleeing villagers and units
// following their moved troop housing.
#include <algorithm>

#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/map/AStar.h"
#include "fort/object/SceneGrid.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonRules.h"
#include "fort/unit/UnitIds.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

constexpr int kPathLimit = 30;
constexpr int kJumpMs = 250;
constexpr int kFlipMs = 1000;
constexpr float kJumpHeight = 200.0f;

// A released reservation is stored as (-1, -1), which fails this test.
bool onGrid(engine::Vec2 cell) {
    return cell.x >= 0 && cell.x < kLogicGridSize && cell.y >= 0 && cell.y < kLogicGridSize;
}

}  // namespace

// Without a scene no cell counts as a wall.
bool Person::isWallCell(const PathNode& cell) const {
    return m_scene && m_scene->getAStar().isWall(cell.x, cell.y);
}

// Villagers are never in battle, even in attack mode, so onMoveEnd can reach its fleeing and idle
// branches for them.
bool Person::inBattle() const {
    return side != kVillager && LogicInfo::getSingleton().isAttackMode();
}

// The object type is checked before the static_cast; no target, or a target of another type, gives
// null.
Person* Person::targetUnit() const {
    BaseObj* const aim = target.get();
    return aim && aim->getObjType() == kUnit ? static_cast<Person*>(aim) : nullptr;
}

Building* Person::targetBuilding() const {
    BaseObj* const aim = target.get();
    return aim && aim->getObjType() == kBuilding ? static_cast<Building*>(aim) : nullptr;
}

// Drops the rest of the path and moves the reservation to the cell the unit stands on, so the old
// destination no longer counts as taken.
void Person::standHere() {
    path.clear();
    stepTile = {getLogicX(), getLogicY()};
    updateDestPosition(getLogicX(), getLogicY());
}

// ----- the path ---------------------------------------------------------------------

void Person::addPath(int x, int y) {
    path.emplace_back(x, y);
}

void Person::clearPath() {
    // With no time left on the step, the next onProc_Walk skips the snap to stepTile and goes
    // straight to nextPath.
    stepRemainMs = 0;
    standHere();
    chgState(Walk);
}

// For targets at most 2 cells wide the last path cell is dropped, so the unit stops one cell
// short, and the reservation follows the new end. If that empties the path, the earlier
// reservation stays.
void Person::fixPath() {
    BaseObj* const aim = target.get();
    if (!aim || aim->getLogicWidth() > 2 || path.empty()) {
        return;
    }
    path.pop_back();
    if (!path.empty()) {
        updateDestPosition(path.back().x, path.back().y);
    }
}

void Person::updateDestPosition(int x, int y) {
    const engine::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
    // Reserving the same cell again changes nothing, so each unit adds at most 1 to the count of
    // its destination.
    if (cell == destTile) {
        return;
    }
    releaseDestTile();
    destTile = cell;
    if (m_scene) {
        m_scene->getAStar().destMap.add(x, y, 1);
    }
}

void Person::clearDestPosition() {
    releaseDestTile();
}

void Person::standToRetarget() {
    standHere();
    if (phase != Retarget) {
        phase = Retarget;
        refreshPicture();
    }
}

void Person::releaseDestTile() {
    // Only this unit's own reservation goes; a count never falls below 0.
    if (m_scene && onGrid(destTile)) {
        MapData& counts = m_scene->getAStar().destMap;
        const int x = static_cast<int>(destTile.x);
        const int y = static_cast<int>(destTile.y);
        if (counts.get(x, y) > 0) {
            counts.sub(x, y, 1);
        }
    }
    // Marks that nothing is held, so a second release cannot take away another unit's reservation.
    destTile = {-1, -1};
}

// ----- one walking step ----------------------------------------------------------------

bool Person::healerStep() {
    // Keeps the healer's path aimed at a living patient. The result is false only when no patient
    // is found, and nextPath then ends without taking a step.
    Person* patient = healTarget.get();
    if (!patient || patient->isEmptyHP() || patient->placement == Released) {
        patient = nearestPatient();
        if (!patient) {
            standToRetarget();
            return false;
        }
        healTarget = patient;
        // Ends a Retarget phase left by an earlier search that found nobody.
        phase = None;
    } else if (patient->getCenterPt() == healTargetPos) {
        // The patient has not moved since the path was laid, so the path is kept; a moved or new
        // patient gets a fresh one below.
        return true;
    }
    healTargetPos = patient->getCenterPt();
    path.clear();
    m_scene->setPathFlying(this, static_cast<int>(healTargetPos.x), static_cast<int>(healTargetPos.y));
    return true;
}

// Picks what follows a finished step: returns 1 when a new step has begun, 0 when the unit
// stopped, attacks or reached the path's end.
int Person::nextPath() {
    const bool battle = inBattle();
    if (battle && unit_id::isHealer(unitId) && !healerStep()) {
        return 0;
    }
    // A unit target can be attacked before the path is used up, so this is tested ahead of the
    // next cell.
    if (battle && targetUnit() && canAttack() && m_scene && m_scene->canStop(this) &&
        (isShootAttack() || canAttack_line())) {
        standHere();
        beginAttackAni();
        return 0;
    }
    for (;;) {
        if (path.empty()) {
            onMoveEnd();
            return 0;
        }
        if (!isFlying() && isCanJumpWall()) {
            if (isWallCell(path.front())) {
                const PathNode firstWall = path.front();
                // All wall cells in a row are crossed in one jump that lands on the first free
                // cell. With walls at (5,5) and (6,5) followed by (7,5), the call is jump(5, 5, 7,
                // 5), and (7,5) stays in the path as the next step.
                while (!path.empty() && isWallCell(path.front())) {
                    path.pop_front();
                }
                if (path.empty()) {
                    onMoveEnd();
                    return 0;
                }
                jump(firstWall.x, firstWall.y, path.front().x, path.front().y);
            }
        } else if (battle && m_scene && m_scene->canStop(this) &&
                   ((isShootAttack() && canAttack()) || (unit_id::isHealer(unitId) && canMedical()))) {
            standHere();
            beginAttackAni();
            return 0;
        }
        stepTile = path.front();
        // A cell the unit already stands on would give a step without distance, so it is discarded
        // and the loop looks at the next one.
        if (stepTile.x == getLogicX() && stepTile.y == getLogicY()) {
            path.pop_front();
            continue;
        }
        startStep();
        return 1;
    }
}

void Person::startStep() {
    const int x = getLogicX();
    const int y = getLogicY();
    direction = -1;
    chgDir(countDirWithLogicPos(x, y, stepTile.x, stepTile.y));
    const float tx = static_cast<float>(stepTile.x);
    const float ty = static_cast<float>(stepTile.y);
    stepTarget = {countSceneX(tx, ty), countSceneY(tx, ty)};
    setLogicPos(x, y);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The starting point is cut to whole numbers, while stepTarget keeps its fraction.
    stepDelta = stepTarget - engine::Vec2(static_cast<float>(static_cast<int>(countSceneX(fx, fy))),
                                          static_cast<float>(static_cast<int>(countSceneY(fx, fy))));
    // From here on stepTile alone holds the cell being walked to; path holds just the cells after
    // it.
    path.pop_front();
    stepRemainMs = stepMs();
}

int Person::stepMs() const {
    // Fleeing units take a tenth of the time per cell before fixSpeed: a base of 500 gives 50.
    return fixSpeed(phase == Fleeing ? baseStepMs / 10 : baseStepMs);
}

void Person::onProc_Walk(int ms) {
    if (stepRemainMs > ms) {
        const engine::Vec2 at = m_body ? m_body->position() : engine::Vec2();
        // Moves the share of the step that this tick covers: 40 ms of a 400 ms step adds a tenth
        // of stepDelta.
        const engine::Vec2 next = at + stepDelta * (static_cast<float>(ms) / static_cast<float>(stepMs()));
        stepRemainMs -= ms;
        chgScenePos(next.x, next.y, true);
        return;
    }
    if (stepRemainMs > 0) {
        // The tick reaches the end of the step, so the unit is put exactly on its cell, which
        // removes rounding drift. Time beyond the end is not carried into the next step.
        setLogicPos(stepTile.x, stepTile.y);
        stepRemainMs = 0;
    }
    nextPath();
}

void Person::onMoveEnd() {
    if (inBattle()) {
        Building* const building = targetBuilding();
        // A defending hero whose target is a building has walked home rather than to an enemy, so
        // it enters instead of attacking. This must come before the attack branch.
        if (side == kDefender && isHero() && building) {
            goBackIntoTower(*building);
            return;
        }
        BaseObj* const aim = target.get();
        // A target that is gone, dead or a unit out of reach calls for a new choice; otherwise the
        // unit reserves its cell and attacks.
        if (!aim || aim->isEmptyHP() || (targetUnit() && !canAttack())) {
            nextAttack();
            return;
        }
        updateDestPosition(getLogicX(), getLogicY());
        beginAttackAni();
        return;
    }
    if (phase == Fleeing) {
        if (m_scene) {
            m_scene->killPerson(this);
        }
        return;
    }
    chgState(Normal);
    idleRemainMs = PlainRand::shared().below(5000) + 2000;
}

void Person::goBackIntoTower(Building& tower) {
    // clearPath switches to Walk, so the change to Normal has to come after it.
    clearPath();
    const engine::Vec2 centre = tower.getCenterPt();
    setLogicPos(static_cast<int>(centre.x), static_cast<int>(centre.y));
    if (auto* const heroTower = dynamic_cast<Building_HeroTower*>(&tower)) {
        heroTower->setHero(this);
    }
    homeBuilding = &tower;
    formerHome.reset();
    chgState(Normal);
    direction = -1;
    chgDir(5);
}

// ----- jumps and throws ------------------------------------------------------------------

void Person::jump(int fromX, int fromY, int toX, int toY) {
    chgState(Jump);
    m_curAnimKind = -1;  // landing restarts the walk
    jumpLanding = {static_cast<float>(toX), static_cast<float>(toY)};
    // Cell points, so the picture leaves from where it stands.
    engine::Vec2 a;
    engine::Vec2 b;
    countSceneTilePt(a, fromX, fromY);
    countSceneTilePt(b, toX, toY);
    if (m_body) {
        m_body->setPosition(a);
        m_body->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.1f, engine::Vec2((b.x - a.x) / 2 + a.x, a.y + kJumpHeight)),
            engine::MoveTo::create(0.1f, b)));
    }
    jumpRemainMs = kJumpMs;
}

void Person::flip(float x, float y) {
    LogicInfo::getSingleton().onAddCtrl_FilpSoldier(warIndex, static_cast<int>(x), static_cast<int>(y));
    state = Flip;
    if (m_body) {
        // Points from the given spot to the body, five times as long: a body 10 to the right of it
        // flies 50 to the right.
        const engine::Vec2 away = (m_body->position() - engine::Vec2(x, y)) * 5.0f;
        m_body->runAction(engine::Spawn::create(engine::JumpBy::create(2.0f, away, 1000.0f, 1),
                                                engine::RotateBy::create(2.0f, 1800.0f),
                                                engine::ScaleTo::create(2.0f, 2.0f), engine::FadeOut::create(1.0f)));
        if (m_shadow) {
            // The shadow makes the same sideways move but neither jumps nor turns, so it stays on
            // the ground.
            m_shadow->runAction(engine::Spawn::create(engine::MoveBy::create(2.0f, away),
                                                      engine::ScaleTo::create(2.0f, 2.0f),
                                                      engine::FadeOut::create(1.0f)));
        }
    }
    // The wait of 1000 ms equals the fade-out of 1 s, so the unit is invisible by then although
    // the other actions run for 2 s.
    jumpRemainMs = kFlipMs;
}

// ----- special walks -----------------------------------------------------------------------

void Person::runaway(int x, int y) {
    clearPath();
    // Set before the path is asked for; this phase shortens the steps and makes onMoveEnd hand the
    // unit to killPerson.
    phase = Fleeing;
    refreshPicture();
    if (m_scene) {
        m_scene->setPersonPath(this, x, y, kPathLimit);
    }
}

void Person::onTroophousingMov(Building& building) {
    Building* const home = homeBuilding.get();
    // Housings are matched by index, so units of other housings ignore the move.
    if (!home || !home->record || !building.record ||
        home->record->troophousingIndex != building.record->troophousingIndex) {
        return;
    }
    clearPath();
    // The unit keeps its place relative to the housing: a building at (20, 14) with offsets 2 and
    // 1 sends it to (18, 13).
    const int x = building.getLogicX() - homeOffsetX;
    const int y = building.getLogicY() - homeOffsetY;
    if (m_scene) {
        m_scene->setPersonPath(this, x, y, kPathLimit);
    }
    homeSpot = {static_cast<float>(x), static_cast<float>(y)};
}

void Person::setWait() {
    // A unit in the middle of an attack keeps its state and phase; the timer and the new target
    // search apply to it too.
    if (state != Attack) {
        phase = Retarget;
        if (state != Walk) {
            chgState(Walk);
        }
    }
    retargetTimer = 6.5f;
    nextAttack();
}

void Person::chg2Win() {
    // The phase is set first, so it already holds when chgState runs.
    phase = Won;
    chgState(Normal);
}

void Person::chg2WaitNextAttack() {
    phase = AttackCooldown;
    chgState(Attack);
}

}  // namespace fort
