// Choosing targets and attacking them: the choice for attackers, defenders,
// healers and the replay, the reach tests, the strike cycle with melee
// hits, shots and the bomber's blast, healing, and the replay's target changes.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Building.h"
#include "fort/map/AStar.h"
#include "fort/object/SceneGrid.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/table/BuildingIds.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonRules.h"
#include "fort/unit/SoldierInfo.h"
#include "fort/unit/UnitIds.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

// Both limits go to the path search: 30 when walking up to a person, 100 for the way to a
// building, which may lie much further off.
constexpr int kPersonPathLimit = 30;
constexpr int kBuildingPathLimit = 100;
constexpr int kWallType = 5;
constexpr float kBlastRadius = 3.0f;
constexpr float kHealRadius = 4.0f;

// Drops the fraction, so 7.9 becomes 7. It serves logic coordinates and, in the strike and blast
// code, screen coordinates too.
int cell(float value) {
    return static_cast<int>(value);
}

}  // namespace

// ----- choosing ---------------------------------------------------------------------

bool Person::nextAttack() {
    // A replay decides as its raid did (LogicInfo::m_replaying), so the
    // target comes from the unit's own rules there too.
    target.reset();
    // Set directly, without chgState, so no picture changes yet. findFlashEnemy(true) below
    // refuses a unit whose state is Attack, so a unit coming straight from a strike needs this to
    // be considered there.
    state = Walk;
    if (!m_scene) {
        return false;
    }
    // Healers in battle leave before the path budget is touched: their way is a straight line and
    // needs no search.
    if (unit_id::isHealer(unitId) && inBattle()) {
        return choosePatient();
    }
    // With no search left the unit keeps no target and is marked Retarget, so the choice is put
    // off, not given up.
    if (!takePathBudget()) {
        phase = Retarget;
        chgState(Walk);
        return false;
    }
    // Must be cleared before chgState(Attack) below: with AttackCooldown still set,
    // showStatePicture would show the unit standing instead of striking.
    phase = None;
    if (findFlashEnemy(true)) {
        chgState(Walk);
        return true;
    }
    const bool flier = isFlying();
    // An enemy that can be hit from where the unit stands comes before any building or any walk,
    // for both sides.
    if (Person* const enemy = m_scene->canAttackEnemy(this, flier)) {
        target = enemy;
        chgState(Attack);
        return true;
    }
    // Attackers end here whatever the result. Without a building to go for they stand in Normal,
    // and the person search below is left to the other units.
    if (side == kAttacker) {
        const bool found = m_scene->nextAttackBuilding(this, flier, isCanJumpWall());
        chgState(found ? Walk : Normal);
        return found;
    }
    if (m_scene->nextAttackPerson(this, flier)) {
        chgState(Walk);
        return true;
    }
    // A hero with nobody left to fight heads back to the building it came from. That building
    // becomes its target, and the old path is cleared before the new one is laid.
    if (Building* const tower = isHero() ? formerHome.get() : nullptr) {
        clearPath();
        target = tower;
        retargetTimer = 0.5f;
        m_scene->setPersonPath(this, tower->getLogicX(), tower->getLogicY(), kBuildingPathLimit);
        return true;
    }
    chgState(Normal);
    return false;
}

Person* Person::nearestPatient() const {
    return m_scene ? m_scene->findNearSoldierWithAddHP(cell(getCenterPt().x), cell(getCenterPt().y), side) : nullptr;
}

// Fills both target and healTarget with the patient: canMedical reads healTarget, while the
// general code looks at target. With no patient the healer stands and false is returned.
bool Person::choosePatient() {
    healTarget.reset();
    Person* const patient = nearestPatient();
    if (!patient) {
        standToRetarget();
        return false;
    }
    phase = None;
    walkStraightTo(*patient);
    target = patient;
    return true;
}

// Uses the same straight path as fliers, so walls don't matter. The patient's position is stored
// with it, since the path leads to where the patient was at this moment, and the old path is
// emptied first so that no earlier steps remain.
void Person::walkStraightTo(Person& patient) {
    healTarget = &patient;
    healTargetPos = patient.getCenterPt();
    path.clear();
    if (m_scene) {
        m_scene->setPathFlying(this, cell(healTargetPos.x), cell(healTargetPos.y));
    }
}

// The scene picks a spot from which the enemy can be attacked, and the path leads to that spot,
// not to the enemy's own cell. The caller has to have set the target already.
void Person::goForPerson(Person& enemy) {
    if (!m_scene) {
        return;
    }
    engine::Vec2 spot;
    m_scene->findPersonAttackPos(this, spot, enemy.getLogicX(), enemy.getLogicY(), &enemy);
    m_scene->setPersonPath(this, cell(spot.x), cell(spot.y), kPersonPathLimit);
}

// Fliers go straight for the centre. Ground units first get a spot to attack from, by one rule for
// walls and another for other buildings, and then search a way there. When called after
// strikeOrSetOff the path is already empty, so a failed search leaves the unit without steps.
void Person::goForBuilding(Building& building) {
    if (!m_scene) {
        return;
    }
    if (isFlying()) {
        m_scene->setPathFlying(this, cell(building.getCenterPt().x), cell(building.getCenterPt().y));
        return;
    }
    engine::Vec2 spot;
    const bool wall = building.getBuildingInfo().buildingType == kWallType;
    if (wall) {
        m_scene->findBuildingAttackPos(this, spot, getLogicX(), getLogicY(), &building);
    } else {
        m_scene->findBuildingAttackPos_new(this, spot, getLogicX(), getLogicY(), &building);
    }
    int x = cell(spot.x);
    int y = cell(spot.y);
    updateDestPosition(x, y);
    AStar& astar = m_scene->getAStar();
    const bool wallTarget = building_id::isWall(building.buildingId);
    // A result of 1 means a way was found. Only then are the timer and the path set.
    if (astar.search(getLogicX(), getLogicY(), x, y, getSearchLength(), isCanJumpWall(), false, wallTarget,
                      kBuildingPathLimit, getLogicWidth()) == 1) {
        retargetTimer = 6.5f;
        for (const AStarNode& node : astar.resultList()) {
            // The unit's own cell is left out, or its first step would lead to where it already
            // stands. fixPath runs once after the loop because it needs the complete path.
            if (node.x != getLogicX() || node.y != getLogicY()) {
                addPath(node.x, node.y);
            }
        }
        fixPath();
    }
}

// ----- reach --------------------------------------------------------------------------

bool Person::canAttack() const {
    // Healers are judged by healTarget, not by target, so this test means "can heal" for them.
    if (unit_id::isHealer(unitId)) {
        return canMedical();
    }
    const BaseObj* const aim = target.get();
    if (!aim || aim->isEmptyHP() || aim->isHidden()) {
        return false;
    }
    return reaches(soldierInfo->AttackRange, slotValue(Slot::RangeAdd), getLogicX(), getLogicY(), aim->getCenterPt().x,
                   aim->getCenterPt().y, aim->getLogicWidth());
}

// Tries out a position: the unit is put on the cell with the given target, tested, and put back.
// The early return comes before anything is changed, so cell and target are restored on every way
// out.
bool Person::canAttackFrom(int x, int y, BaseObj* aim) {
    if (!aim) {
        return false;
    }
    const int savedX = getLogicX();
    const int savedY = getLogicY();
    const engine::WeakPtr<BaseObj> savedTarget = target;
    // The base version is called on purpose. Person::setLogicPos would move the pictures as well
    // and does nothing during a landing or a jump, which would make the test use the wrong cell.
    BaseObj::setLogicPos(x, y);
    target = aim;
    // Shooters need only the range; a melee unit also needs a line without a wall in between.
    const bool result = canAttack() && (isShootAttack() || canAttack_line());
    BaseObj::setLogicPos(savedX, savedY);
    target = savedTarget;
    return result;
}

bool Person::canAttack(int x, int y, Building* building) {
    return canAttackFrom(x, y, building);
}

bool Person::canAttack(int x, int y, Person* enemy) {
    return canAttackFrom(x, y, enemy);
}

bool Person::canAttack_line() const {
    const BaseObj* const aim = target.get();
    if (!aim || aim->isEmptyHP()) {
        return false;
    }
    // Without a scene there are no walls to ask about, so the line counts as free.
    return !m_scene || !m_scene->hasWall(getLogicX(), getLogicY(), aim->getCenterPt().x, aim->getCenterPt().y, aim);
}

// Measures from centre to centre, unlike canAttack, which starts from the unit's cell. A patient
// at full hit points still passes; the choice of whom to heal is made elsewhere.
bool Person::canMedical() const {
    const Person* const patient = healTarget.get();
    if (!patient || patient->isEmptyHP()) {
        return false;
    }
    return healerReaches(soldierInfo->AttackRange, getCenterPt().x, getCenterPt().y, patient->getCenterPt().x,
                         patient->getCenterPt().y, patient->getLogicWidth());
}

bool Person::findFlashEnemy(bool whileAttacking) {
    // With true the search is refused during a strike; with false a striking unit may be drawn
    // away, which onProc_Attack uses for units hitting a building. A unit that already has a
    // person as target keeps it.
    if ((whileAttacking && state == Attack) || targetUnit() || side == kDefender || unit_id::isHealer(unitId) || !m_scene) {
        return false;
    }
    return m_scene->findFlashEnemy(this, isFlying());
}

int Person::getSearchLength() const {
    return searchLength(unit_id::typeOf(unitId), soldierInfo->AttackRange);
}

// Units whose target is a wall choose anew, as the opening may offer a better way. Units after
// something else go on undisturbed.
void Person::onDestroyWall() {
    const Building* const building = targetBuilding();
    if (building && building->getBuildingInfo().buildingType == kWallType) {
        phase = Retarget;
    }
}

// ----- the replay's target changes -------------------------------------------------------

void Person::chgDest_Person(Person* enemy) {
    // Being told the same target again must not restart the strike or the path.
    if (enemy == target.get()) {
        return;
    }
    target = enemy;
    if (unit_id::isHealer(unitId) && inBattle()) {
        if (enemy) {
            phase = None;
            walkStraightTo(*enemy);
        } else {
            // The healer has lost its patient: it stops first, then the phase is set, and the
            // picture is refreshed last because it depends on both.
            healTarget.reset();
            standHere();
            phase = Retarget;
            refreshPicture();
        }
        return;
    }
    phase = None;
    if (!enemy) {
        phase = Retarget;
        chgState(Walk);
        return;
    }
    if (!strikeOrSetOff()) {
        goForPerson(*enemy);
    }
}

void Person::chgDest_Building(Building* building) {
    if (building == target.get()) {
        return;
    }
    // A healer can't use a building, so this order only ends its current healing and lets it
    // choose again.
    if (unit_id::isHealer(unitId) && inBattle()) {
        target.reset();
        healTarget.reset();
        standToRetarget();
        return;
    }
    target = building;
    phase = None;
    if (!building) {
        phase = Retarget;
        chgState(Walk);
        return;
    }
    building->setAttackTargetAni();
    if (!strikeOrSetOff()) {
        goForBuilding(*building);
    }
}

// Returns true if the strike has begun on the spot. On false the unit is walking with an empty
// path, and the caller must lay the new one with goForPerson or goForBuilding.
bool Person::strikeOrSetOff() {
    if (canAttack()) {
        standHere();
        beginAttackAni();
        return true;
    }
    chgState(Walk);
    retargetTimer = retargetReload();
    clearPath();
    return false;
}

// ----- the strike cycle ---------------------------------------------------------------------

void Person::beginAttackAni() {
    // Starts one strike. shotFired is cleared here, which allows exactly one call of beginShootAni
    // until the next strike begins.
    hasStruck = true;
    shotFired = false;
    phase = None;
    state = Attack;
    int dir = direction;
    if (const BaseObj* const aim = target.get()) {
        const engine::Vec2 centre = aim->getCenterPt();
        // Shooters turn by screen positions, so the lift of a flier or a tower soldier counts;
        // melee units turn by logic positions.
        if (isShootAttack()) {
            const engine::Vec2 from = m_body ? m_body->position() : engine::Vec2();
            dir = countDirWithScreenPos(cell(from.x), cell(from.y), cell(countSceneX(centre.x, centre.y)),
                                        cell(countSceneY(centre.x, centre.y)));
        } else {
            dir = countDirWithLogicPos(cell(getCenterPt().x), cell(getCenterPt().y), cell(centre.x), cell(centre.y));
        }
    }
    // chgDir ignores a direction the unit already has, so -1 forces the strike picture to start
    // again. It must come after the direction is worked out, because both counting methods read
    // the old value.
    direction = -1;
    chgDir(dir);
    onAttackBegin();
}

void Person::onAttackBegin() {
    if (!target) {
        return;
    }
    const std::string& sound = attackSound(unitId);
    if (!sound.empty()) {
        SoundMgr::getSingleton().playEffect(sound);
    }
}

void Person::spendPathBudget() {
    // A search is spent before the new choice; at none left the choice waits.
    takePathBudget();
}

void Person::onProc_Attack(int ms) {
    if (!LogicInfo::getSingleton().isAttackMode()) {
        return;
    }
    // Time adds up through gesture and pause alike, so the rhythm of strikes doesn't depend on the
    // length of the animation.
    attackTimerMs += ms;
    if (placement == OnTower) {
        onProc_Attack_OnTower(ms);
        return;
    }
    if (unit_id::isHealer(unitId)) {
        onProc_Medical();
        return;
    }
    // A target that is gone (the scene dropped it) counts as destroyed.
    BaseObj* const aim = target.get();
    if (!aim || aim->isEmptyHP()) {
        spendPathBudget();
        nextAttack();
        return;
    }
    if (targetBuilding() && findFlashEnemy(false)) {
        chgState(Walk);
        return;
    }
    // The shot leaves during the gesture, as soon as the timer reaches shootTime, and not at its
    // end as a melee hit does.
    if (!shotFired && attackTimerMs >= soldierInfo->shootTime) {
        beginShootAni();
    }
    // No animation is running, either because the pause picture has ended or because the action
    // has fewer than two frames. The timer alone then decides when the next strike starts.
    if (!m_bodyAnim.hasAnimation()) {
        strikeWhenDue();
        return;
    }
    if (!m_bodyAnim.isDone()) {
        return;
    }
    releaseCurAction();
    // What ended was the standing pause, not a strike, so no hit is due.
    if (phase == AttackCooldown) {
        strikeWhenDue();
        return;
    }
    // The pause is set before the hit, because the hit can lead to nextAttack, which sets a state
    // and phase of its own that must stay.
    chg2WaitNextAttack();
    if (unit_id::isBomber(unitId)) {
        onPreAttack_Boom();
        return;
    }
    onPreAttack();
    // Read again, since the hit may have emptied or removed the target. A target that moved out of
    // reach also leads to a new choice.
    const BaseObj* const after = target.get();
    if (!after || after->isEmptyHP() || !canAttack()) {
        spendPathBudget();
        nextAttack();
    }
}

void Person::strikeWhenDue() {
    if (attackTimerMs >= soldierInfo->AttackSpeed) {
        // Subtracting keeps the surplus. With an AttackSpeed of 1000 and a timer at 1016, 16 ms
        // carry over, so late updates don't slow the rhythm.
        attackTimerMs -= soldierInfo->AttackSpeed;
        beginAttackAni();
    }
}

// A tower soldier doesn't look for a new target here; once its target is gone it goes to Normal.
// While a gesture runs nothing else happens, and the shot leaves in a later call, when no
// animation is left. It is tested before strikeWhenDue, as a new strike would clear shotFired.
void Person::onProc_Attack_OnTower(int) {
    const auto targetGone = [this] {
        const BaseObj* const aim = target.get();
        return !aim || aim->isEmptyHP();
    };
    if (!m_bodyAnim.hasAnimation()) {
        if (targetGone()) {
            chgState(Normal);
        } else if (!shotFired && attackTimerMs >= soldierInfo->shootTime) {
            beginShootAni();
        } else {
            strikeWhenDue();
        }
        return;
    }
    if (m_bodyAnim.isDone()) {
        releaseCurAction();
        if (targetGone()) {
            chgState(Normal);
        }
    }
}

// Combines damage and attack interval, each after its modifiers, into the amount for one strike.
// Tower soldiers use towerDamage instead of their own. Healers use the same result as the amount
// they heal.
int Person::countStrikeDamage() {
    const int perSecond = placement == OnTower ? towerDamage : soldierInfo->Damage;
    return strikeDamage(fixDamage(perSecond), fixAttspeed(soldierInfo->AttackSpeed));
}

void Person::beginShootAni() {
    BaseObj* const aim = target.get();
    if (!aim) {
        return;
    }
    // Set before the test for a shot, so a unit type without a projectile doesn't try again on
    // each update of the same strike.
    shotFired = true;
    UnitShot shot;
    if (!m_scene || !shotForType(unit_id::typeOf(unitId), shot)) {
        return;
    }
    engine::Vec2 from;
    countSceneTilePt(from, getLogicX(), getLogicY());
    if (shot.fromTower && placement == OnTower) {
        from += towerOffset;
    }
    from.y += shot.lift;
    ProjectileShot& s = shot.shot;
    if (shot.sideByShooter) {
        s.splashSide = placement == OnTower ? 0 : 1;
    }
    // The damage is worked out at launch and travels with the projectile, which is why onPreAttack
    // does nothing for shooters.
    s.damage = static_cast<float>(countStrikeDamage());
    s.showNumber = isHero();
    s.startDelay = 0.0f;
    s.hitSound.clear();
    m_scene->addProjectile2(s, static_cast<int>(from.x), static_cast<int>(from.y), aim);
}

void Person::onPreAttack() {
    BaseObj* const aim = target.get();
    if (!aim || aim->isEmptyHP()) {
        spendPathBudget();
        nextAttack();
        return;
    }
    if (isShootAttack()) {
        return;  // the projectile carries the damage
    }
    int hit = countStrikeDamage();
    const Building* const building = targetBuilding();
    if (unit_id::typeOf(unitId) == unit_id::kResourceRaiderType && building && building_id::isResourceBuilding(building->buildingId)) {
        hit *= soldierInfo->PreferedTargetDamageMod;
    }
    aim->chgHP(-hit, isHero(), false);
    PlainRand& rand = PlainRand::shared();
    // The spark is decoration and appears for one of two draws. If below(100) yields 0 to 99, the
    // offsets run from -49 to 50 around the hit point.
    if (m_scene && rand.below(2) == 1) {
        const int dx = 50 - rand.below(100);
        const int dy = 50 - rand.below(100);
        const engine::Vec2 at = aim->getAttackPos();
        m_scene->addAniObj("att001", at.x + static_cast<float>(dx), at.y + static_cast<float>(dy));
    }
}

// The explosion is shown at the bomber, but the damage spreads from the centre of its target. If
// the target is gone, nothing is hit and the bomber still dies. The blast uses the plain damage
// value, not the amount per strike.
void Person::onPreAttack_Boom() {
    if (m_scene) {
        const engine::Vec2 at = getAttackPos();
        m_scene->addBoomEx("boom002", 0, cell(at.x), cell(at.y));
        if (const BaseObj* const aim = target.get()) {
            const int damage = fixDamage(soldierInfo->Damage);
            m_scene->procAOE(cell(aim->getCenterPt().x), cell(aim->getCenterPt().y), damage, kBlastRadius, 1, true,
                             damage * soldierInfo->PreferedTargetDamageMod, isHero(), false);
        }
    }
    // The bomber's own hit goes through its modifiers as the design has it
    // (a dodge talent draws from the battle's sequence, which the replay
    // repeats); whatever a shield or a dodge kept, a finishing blow follows:
    // no bomber outlives its blast.
    chgHP(-getHP(), false, false);
    if (!isEmptyHP()) {
        chgHP(-getHP(), false, true);
    }
}

// ----- healing ---------------------------------------------------------------------------

void Person::onProc_Medical() {
    // Same cycle as in onProc_Attack: gesture, effect at its end, pause, next gesture when the
    // timer is due.
    if (!m_bodyAnim.hasAnimation()) {
        strikeWhenDue();
        return;
    }
    if (!m_bodyAnim.isDone()) {
        return;
    }
    releaseCurAction();
    if (phase == AttackCooldown) {
        strikeWhenDue();  // the pause between two healings ended; the healing itself ends a gesture
        return;
    }
    chg2WaitNextAttack();
    onPreMedical();
}

void Person::onPreMedical() {
    // The patient may have died or walked off during the gesture. The healer then drops it and
    // goes back to walking without healing anyone.
    if (!canMedical()) {
        healTarget.reset();
        chgState(Walk);
        return;
    }
    const Person* const patient = healTarget.get();
    const int amount = countStrikeDamage();
    if (m_scene && unit_id::isHealer(soldierInfo->ID)) {
        // The area change is applied as given: a positive amount heals. The
        // healer's own side is healed (a defending healer heals defenders).
        m_scene->procAOE_Medical(cell(patient->getCenterPt().x), cell(patient->getCenterPt().y), amount, kHealRadius,
                                 side, true, 0);
    }
}

}  // namespace fort
