// The unit's step: the order of its parts, the retarget timer, the idle
// behaviour of units at home and of villagers, landing, jumping and being
// thrown. Everything advances by the step's milliseconds.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/sprites/Sprite.h"
#include "fort/map/AStar.h"
#include "fort/scene/PlayerScene.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonRules.h"
#include "fort/unit/SoldierInfo.h"
#include "fort/unit/UnitIds.h"
#include "fort/util/PlainRand.h"

namespace fort {

namespace {

constexpr int kIdlePathLimit = 30;
constexpr int kNoTargetWaitMs = 10000;

float retargetSeconds(int side) {
    // Attackers keep a choice for 6.5 s, while defenders look again every half second.
    return side == Person::kAttacker ? 6.5f : side == Person::kDefender ? 0.5f : 0.0f;
}

bool isResourceRaiderOrHero(const Person& unit) {
    return unit.isHero() || unit_id::typeOf(unit.unitId) == unit_id::kResourceRaiderType;
}

}  // namespace

float Person::retargetReload() const {
    return retargetSeconds(side);
}

bool Person::takePathBudget() {
    // Without a scene the answer is false, and the callers leave their walk pending.
    return m_scene && m_scene->pathBudget.take();
}

void Person::onProc(int ms) {
    const float dt = static_cast<float>(ms) / 1000.0f;
    // Animation and actions advance before the returns below, so they also run on for a dead or
    // released unit.
    m_bodyAnim.step(dt);
    m_actions->update(dt);
    // A healer in this condition skips the base step too; other units still get it.
    if (unit_id::isHealer(unitId) && (placement == Released || isEmptyHP() || !isVisible())) {
        return;
    }
    BaseObj::onProc(ms);
    // Must stand before the isEmptyHP test below: that test is true in the Flip state, and the
    // throw would not run to its end.
    if (state == Flip) {
        if (placement != Released) {
            onProc_Flip(ms);
        }
        return;
    }
    if (placement == Released || isEmptyHP() || !isVisible()) {
        return;
    }
    if (quakeTime > 0) {
        quakeTime = std::max(0.0f, quakeTime - static_cast<float>(ms) / 1000.0f);
        if (state != Walk && state != Jump) {
            // The cell is unchanged, but setting it again places the unit anew while the quake
            // time runs down.
            setLogicPos(getLogicX(), getLogicY());
        }
    }
    // The retarget timer and the idle time stand still in a coma.
    if (isComa()) {
        return;
    }
    const LogicInfo& game = LogicInfo::getSingleton();
    if (game.isAttackMode() && side != kVillager) {
        if (side == kDefender && isHero() && homeBuilding) {
            return;  // still inside its hero tower
        }
        onProc_AutoSkill(ms);
        // On a tower or while dropping, the timer is not even counted down. A true result means a
        // flash enemy was found, which ends the step.
        if (placement != OnTower && state != DropDown && stepRetargetTimer(ms)) {
            return;
        }
    }
    // Also reached in the very step in which the timer set this phase, so the choice follows at
    // once. The state's own handler is held back meanwhile.
    if (phase == Retarget) {
        nextAttack();
        return;
    }
    switch (state) {
        case DropDown:
            onProc_DropDown(ms);
            break;
        case Jump:
            onProc_Jump(ms);
            break;
        case Walk:
            onProc_Walk(ms);
            break;
        case Attack:
            onProc_Attack(ms);
            break;
        case Normal:
            onProc_Normal(ms);
            break;
        case Skill:
            onProc_Skill(ms);
            break;
        default:
            break;
    }
    if (m_bodyAnim.isDone()) {
        releaseCurAction();
    }
}

bool Person::stepRetargetTimer(int ms) {
    retargetTimer -= static_cast<float>(ms) / 1000.0f;
    // Asked at each call, without waiting for the timer.
    if (findFlashEnemy(true)) {
        return true;
    }
    if (retargetTimer > 0) {
        return false;
    }
    if (state == Walk) {
        // A unit in mid-step keeps walking; it chooses once the step ends.
        if (stepRemainMs - ms <= 0) {
            // With 40 ms of the step left, a tick of 16 ms lets the unit walk on and the expired
            // timer is tried again next tick. With 10 ms left it is put on stepTile and chooses
            // from a whole cell.
            phase = Retarget;
            refreshPicture();
            setLogicPos(stepTile.x, stepTile.y);
            stepRemainMs = 0;
            retargetTimer = retargetReload();
        }
    } else if (state == Attack) {
        // An attack is not broken off by the timer; it just starts over.
        retargetTimer = retargetReload();
    } else {
        phase = Retarget;
        chgState(Walk);
        stepRemainMs = 0;
        retargetTimer = retargetReload();
    }
    return false;
}

// ----- standing ------------------------------------------------------------------

void Person::onProc_Normal(int ms) {
    const bool battle = LogicInfo::getSingleton().isAttackMode();
    if (side == kVillager) {
        idleRemainMs -= ms;
        if (idleRemainMs <= 0) {
            chgState(Walk);
            if (takePathBudget()) {
                wander();
            } else {
                phase = WanderPending;
            }
        }
        if (phase == WanderPending && takePathBudget()) {
            // Cleared before the walk starts, so one pending request leads to one walk.
            phase = None;
            chgState(Walk);
            wander();
            placement = Free;
        }
        return;
    }
    if (battle) {
        BaseObj* const aim = target.get();
        if (placement == OnTower) {
            // A tower soldier attacks the target it has and does not search for another here.
            if (aim && !aim->isEmptyHP()) {
                beginAttackAni();
            }
            return;
        }
        if (!aim || aim->isEmptyHP()) {
            idleRemainMs -= ms;
            // When a target is found the idle time stays at or below 0, so losing that target
            // leads to a new search without a wait.
            if (idleRemainMs <= 0 && !nextAttack()) {
                idleRemainMs = kNoTargetWaitMs;
            }
        }
        return;
    }
    switch (placement) {
        case AtHome:
            // A negative coordinate means no home spot; the unit stands and its idle time is not
            // counted.
            if (homeSpot.x < 0 || homeSpot.y < 0) {
                return;
            }
            restThenWalk(ms, &Person::strollNearHome, HomeStrollPending);
            break;
        case Free:
            restThenWalk(ms, &Person::wander, WanderPending);
            break;
        case OnTower:
            idleRemainMs -= ms;
            if (idleRemainMs <= 0) {
                chgDir(PlainRand::shared().below(8));
                // At least 5000 ms pass between turns, and the random part keeps tower soldiers
                // from turning together.
                idleRemainMs = PlainRand::shared().below(3000) + 5000;
            }
            break;
        default:
            break;
    }
}

void Person::restThenWalk(int ms, void (Person::*walk)(), Phase pending) {
    idleRemainMs -= ms;
    if (idleRemainMs > 0) {
        return;
    }
    // The state changes even when the path budget is refused; the phase then records which walk is
    // still owed.
    chgState(Walk);
    if (takePathBudget()) {
        (this->*walk)();
    } else {
        phase = pending;
    }
}

void Person::wander() {
    if (!m_scene) {
        return;
    }
    int x = 0;
    int y = 0;
    // If no cell is found the unit gets no new path.
    if (m_scene->randXY(x, y)) {
        m_scene->setPersonPath(this, x, y, kIdlePathLimit);
    }
}

void Person::strollNearHome() {
    if (!m_scene) {
        return;
    }
    PlainRand& rand = PlainRand::shared();
    const int dx = rand.below(3) - 2;
    const int dy = rand.below(3) - 2;
    int x = static_cast<int>(homeSpot.x + static_cast<float>(dx));
    // homeSpot must be set: onProc_Normal returns earlier when it is negative.
    int y = static_cast<int>(homeSpot.y + static_cast<float>(dy));
    m_scene->getAStar().procDestPt(static_cast<int>(homeSpot.x), static_cast<int>(homeSpot.y), x, y);
    m_scene->setPersonPath(this, x, y, kIdlePathLimit);
}

// ----- landing, jumping, being thrown --------------------------------------------

void Person::land(int x, int y, const std::string& sound) {
    releaseCurAction();
    if (m_body) {
        m_body->stopAllActions();
        m_body->setScale(1.0f);
    }
    // chgState copies this into prevState, so the state before Walk reads Transient and not
    // DropDown or Jump.
    state = Transient;
    setLogicPos(x, y);
    chgState(Walk);
    SoundMgr::getSingleton().playEffect(sound);
    if (m_scene && isResourceRaiderOrHero(*this)) {
        m_scene->setUpDownAction();
    }
}

void Person::onProc_DropDown(int ms) {
    // -1 marks a finished drop, which keeps the unit from landing twice.
    if (dropRemainMs < 0) {
        return;
    }
    dropRemainMs -= ms;
    // With 20 ms left, a tick of 16 leaves 4 and the next one lands the unit.
    if (dropRemainMs < 1) {
        dropRemainMs = -1;
        land(getLogicX(), getLogicY(), landingSound(unitId));
    }
}

void Person::onProc_Jump(int ms) {
    if (jumpRemainMs < 0) {
        return;
    }
    jumpRemainMs -= ms;
    if (jumpRemainMs < 1) {
        jumpRemainMs = -1;
        // Any step cut short by the jump is dropped, as the unit now stands on the landing cell.
        stepRemainMs = -1;
        land(static_cast<int>(jumpLanding.x), static_cast<int>(jumpLanding.y), "walk_drop.mp3");
    }
}

void Person::onProc_Flip(int ms) {
    // A throw counts down the same field as a jump.
    if (jumpRemainMs < 0) {
        return;
    }
    jumpRemainMs -= ms;
    if (jumpRemainMs < 1) {
        jumpRemainMs = -1;
        const int x = getLogicX();
        const int y = getLogicY();
        if (m_scene) {
            m_scene->killPerson(this);
            // Tombs stand on even cells: (7, 4) becomes (6, 4).
            m_scene->addTomb(x / 2 * 2, y / 2 * 2);
        }
        SoundMgr::getSingleton().playEffect(deathSound(unitId));
    }
}

}  // namespace fort
