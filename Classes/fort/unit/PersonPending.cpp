// TEMPORARY: stand-in bodies of the unit's operations while they are being
// written; each moves to its topic's file (PersonLook, PersonTick,
// PersonMove, PersonAttack, PersonLife).
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"

namespace fort {

engine::RefPtr<Person> PersonMgr::newPerson(int unitId, PlayerScene* scene, int side) const {
    const SoldierInfo* const row = getSoldierInfo(unitId);
    if (!row) {
        return nullptr;
    }
    Person* const unit = new Person(scene, *row, side);
    // The pointer is made before the reference from construction is released, so the count does
    // not reach zero in between. With the order swapped the unit would be destroyed here.
    // onLoadRes comes last, when the returned pointer already owns the unit.
    engine::RefPtr<Person> held(unit);
    unit->Ref::release();
    unit->onLoadRes();
    return held;
}

void PersonMgr::loadHeroRes() const {}
void PersonMgr::loadHeroRes_Replay() const {}

void Person::setLogicPos(int x, int y) { BaseObj::setLogicPos(x, y); }
void Person::chgHP(int delta, bool showNumber, bool kill) { BaseObj::chgHP(delta, showNumber, kill); }
// A thrown unit counts as empty even with HP left, and so does one marked by dead(). Targeting
// that tests isEmptyHP therefore drops both at once.
bool Person::isEmptyHP() const { return state == Flip || hasDied || getHP() <= 0; }
void Person::setHP(int hp) { BaseObj::setHP(hp); }
engine::Vec2 Person::getAttackPos() const { return BaseObj::getAttackPos(); }
void Person::setVisible(bool visible) { BaseObj::setVisible(visible); }
void Person::onProc(int ms) { BaseObj::onProc(ms); }
void Person::addBuff(int slot, int value, int ms) { BaseObj::addBuff(slot, value, ms); }
void Person::onLoadRes() {}
void Person::onFreeRes() {}
void Person::releaseFromScene() {
    // Set before the base call, so code run from there already sees the unit as Released.
    placement = Released;
    BaseObj::releaseFromScene();
}
void Person::init(int id, int x, int y, int newState, int, int, int) {
    unitId = id;
    setLogicPos(x, y);
    // Written directly and not through chgState, so prevState keeps its old value. The last three
    // arguments are ignored.
    state = newState;
    // The start cell is also the step's cell: stepRetargetTimer puts a walking unit back on
    // stepTile, which must be valid before the first step.
    stepTile = {x, y};
}
void Person::releasePictures() {}
int Person::countSceneTilePt(engine::Vec2& out, int, int) const {
    out = engine::Vec2();
    return 1;
}
void Person::chgScenePos(float, float, bool) {}
void Person::chgState(int newState) {
    // One state of history is kept. Setting the same state twice makes prevState equal to state.
    prevState = state;
    state = newState;
}
void Person::chgDir(int dir) {
    // A direction out of range, such as -1, is ignored and the unit keeps facing as before.
    if (dir >= 0 && dir < kDirections) {
        direction = dir;
    }
}
int Person::countDirIndex(int) const { return 0; }
int Person::countDirWithLogicPos(int, int, int, int) const { return direction; }
int Person::countDirWithScreenPos(int, int, int, int) const { return direction; }
// Seconds, counted down to 0 by onProc. A second quake during the first restarts the time and does
// not add to it.
void Person::quake() { quakeTime = 0.2f; }
float Person::getQuakeHieght() const { return 0; }
int Person::nextPath() { return 0; }
void Person::addPath(int x, int y) { path.emplace_back(x, y); }
void Person::clearPath() { path.clear(); }
void Person::fixPath() {}
void Person::onMoveEnd() {}
void Person::updateDestPosition(int x, int y) { destTile = {static_cast<float>(x), static_cast<float>(y)}; }
// The pair -1, -1 lies outside the cells and stands for no destination.
void Person::clearDestPosition() { destTile = {-1, -1}; }
void Person::jump(int, int, int, int) {}
void Person::flip(float, float) {}
void Person::runaway(int, int) {}
void Person::onTroophousingMov(Building&) {}
void Person::setWait() {}
void Person::chg2Win() {}
void Person::chg2WaitNextAttack() {}
void Person::onProc_Normal(int) {}
void Person::onProc_Walk(int) {}
void Person::onProc_DropDown(int) {}
void Person::onProc_Jump(int) {}
void Person::onProc_Flip(int) {}
// onProc_Normal takes false as no target found and waits 10000 ms before it asks again.
bool Person::nextAttack() { return false; }
bool Person::canAttack() const { return false; }
bool Person::canAttack(int, int, Building*) { return false; }
bool Person::canAttack(int, int, Person*) { return false; }
bool Person::canAttack_line() const { return false; }
bool Person::canMedical() const { return false; }
// False lets stepRetargetTimer go on to its timer; true would end the unit's step there.
bool Person::findFlashEnemy(bool) { return false; }
int Person::getSearchLength() const { return 0; }
void Person::onDestroyWall() {}
void Person::chgDest_Person(Person*) {}
void Person::chgDest_Building(Building*) {}
void Person::beginAttackAni() {}
void Person::onAttackBegin() {}
void Person::beginShootAni() {}
void Person::onPreAttack() {}
void Person::onPreAttack_Boom() {}
void Person::onPreMedical() {}
void Person::onProc_Attack(int) {}
void Person::onProc_Attack_OnTower(int) {}
void Person::onProc_Medical() {}
int Person::countStrikeDamage() { return 0; }
// HP stays as it is; the flag alone makes isEmptyHP true from now on.
void Person::dead() { hasDied = true; }
void Person::useSkill(int) {}
void Person::setAutoSkill(int) {}
void Person::onProc_AutoSkill(int) {}
void Person::onProc_Skill(int) {}
void Person::releaseCurAction() {}
void Person::runAnimation(engine::Action*, bool) {}

}  // namespace fort
