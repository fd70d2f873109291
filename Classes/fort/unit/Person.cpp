// The unit's data, its type rules, construction and upgrade.
#include "fort/unit/Person.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/Progress2.h"
#include "fort/unit/UnitIds.h"
#include "lumen/font/MapFont.h"
#include "ui/UIImgBMFont.h"
#include "fort/unit/PersonMgr.h"
#include "fort/unit/PersonRules.h"
#include "fort/unit/SoldierInfo.h"

namespace fort {

// unitId is not taken from the row here, so the checks that read it, isHero() and isShootAttack(),
// have no real id until it is assigned.
Person::Person(PlayerScene* scene, const SoldierInfo& info, int unitSide)
    : BaseObj(kUnit), soldierInfo(&info), side(unitSide), m_scene(scene), m_actions(engine::ActionManager::create()) {
    setHP(info.Hitpoints);
    setLogicWidth(1);
    baseStepMs = stepMsForSpeed(info.Speed);
    attackPeriodCopy = info.AttackSpeed;
}

Person::~Person() {
    releasePictures();
}

// Read from the row at each call, so the maximum follows an upgrade at once.
int Person::getMaxHP() const {
    return soldierInfo->Hitpoints;
}

bool Person::isHero() const {
    return unit_id::isHero(unitId);
}

bool Person::isShootAttack() const {
    return isShooterType(unit_id::typeOf(unitId));
}

bool Person::isFlying() const {
    return soldierInfo && soldierInfo->IsFlying > 0;
}

bool Person::isCanJumpWall() const {
    return side == kDefender || side == kVillager || buff(Slot::JumpWalls).value != 0;
}

void Person::upgrade(int newId) {
    // Level is the part of the id below 100, so 10101 to 10102 passes and 10101 to 10201 is
    // refused.
    if (unit_id::typeOf(newId) != unit_id::typeOf(soldierInfo->ID)) {
        return;
    }
    // Row and id change together so they cannot disagree; current hit points and baseStepMs are
    // left as they were.
    if (const SoldierInfo* const row = PersonMgr::getSingleton().getSoldierInfo(newId)) {
        soldierInfo = row;
        unitId = newId;
    }
}

}  // namespace fort
