/*
 * Houses a hero who heals in steps of about one second and leaves when an attacker comes near in a
 * battle. Each step updates the hero's health, his card and the countdown, then calls setLogicPos
 * again, which doubles as the refresh of the labels. The step and total counters drive everything:
 * recovery runs while the step is below the total.
 */
#include "fort/building/Building_HeroTower.h"

#include "engine/actions/RepeatForever.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/BuildingScene.h"
#include "fort/building/DefenceRules.h"
#include "fort/card/CardMgr.h"
#include "fort/effect/FlashActions.h"
#include "fort/effect/Progress2.h"
#include "fort/net/HttpClient.h"
#include "fort/state/LogicInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/atlas/MapFont2.h"

namespace fort {

namespace {

constexpr int kBodyZ = 6;
constexpr int kLabelZ = 10201;
constexpr int kRecordWorking = 2;
constexpr int kStepMs = 1000;
constexpr float kCircleScalePerRange = 4.0f / 500.0f;
const engine::Color3B kRecoveringColour{0, 255, 0};

}  // namespace

Building_HeroTower::Building_HeroTower(BuildingScene* scene, const BuildingInfo& info)
    : Building_Defence(scene, info) {
    // Building_Clan sets the same kind, so kind alone does not tell the two classes apart.
    kind = kClan;
    m_shadowAfterBuilding = false;  // it waits for the next placement
}

void Building_HeroTower::init(int id, int x, int y) {
    m_look.create(*this, kBodyZ);
    LogicInfo& state = LogicInfo::getSingleton();
    if (state.isNormalMode()) {
        createRangeCircles(kCircleScalePerRange, false, false);
    }
    Building::init(id, x, y);
    if (!state.isAttackMode()) {
        m_recoverLabel = lumen::MapFont2::create("", 300, 0);
        if (m_recoverLabel) {
            m_recoverLabel->setActionManager(getActionManager());
            m_recoverLabel->setString("恢复中");
            m_recoverLabel->runAction(engine::RepeatForever::create(Action_GrayFlash::create(3.0f, 128, 256)));
            if (m_scene && m_scene->getWorldLayer()) {
                m_scene->getWorldLayer()->addChild(m_recoverLabel.get(), kLabelZ);
            }
            // The label is created after the base setup, so the placement is repeated to position
            // it, or to hide it when nothing is recovering.
            setLogicPos(m_logicX, m_logicY);
        }
    }
}

// All conditions must hold: no battle, steps left to do, and a record in the working state.
bool Building_HeroTower::isRecovering() const {
    return !LogicInfo::getSingleton().isAttackMode() && recoverStep < recoverTotal && record &&
           record->state == kRecordWorking;
}

int Building_HeroTower::remainingRecovery() const {
    return hero ? recoverTotal - recoverStep : 0;
}

void Building_HeroTower::setLogicPos(int x, int y) {
    Building_Defence::setLogicPos(x, y);
    if (Person* const stationed = hero.get()) {
        // A stationed hero stands at the building's centre and moves along with it.
        stationed->setLogicPos(static_cast<int>(m_centerPt.x), static_cast<int>(m_centerPt.y));
    }
    showRecovery(x, y);
}

void Building_HeroTower::showRecovery(int x, int y) {
    const bool recovering = isRecovering();
    if (m_timeLabel) {
        m_timeLabel->setColor(recovering ? kRecoveringColour : engine::Color3B::white());
    }
    if (!recovering) {
        if (m_recoverLabel) {
            m_recoverLabel->setVisible(false);
        }
        return;
    }
    if (m_timeBar) {
        engine::Vec2 t;
        countSceneTilePt(t, x, y);
        const int w = getWidth();
        const int h = getHeight();
        if (m_timeLabel) {
            // Centres the text over the building: a width of 300 and a text of 120 give an inset
            // of 90.
            m_timeLabel->setPosition(t.x + (w - m_timeLabel->getLaidOutWidth()) / 2, t.y + h - 75);
        }
        if (m_recoverLabel) {
            m_recoverLabel->setPosition(t.x + (w - m_recoverLabel->getLaidOutWidth()) / 2, t.y + h - 110);
        }
        // While the hero recovers, the text alone tells the time.
        m_timeBar->setVisible(false);
    }
    if (m_recoverLabel) {
        m_recoverLabel->setVisible(true);
    }
}

void Building_HeroTower::onProc(int ms) {
    Building::onProc(ms);
    const LogicInfo& state = LogicInfo::getSingleton();
    Person* const stationed = hero.get();
    // In a replay the hero does not leave from here, even with an attacker near.
    if (state.isAttackMode() && !state.m_replaying && stationed && m_scene &&
        m_scene->nextAttackPerson_Hero(m_logicX, m_logicY, stationed->isFlying())) {
        outHero();
    }
    recoverMs += ms;
    // Exactly 1000 ms still waits. At 990 a tick of 20 makes 1010, which runs one step and leaves
    // 10.
    if (recoverMs <= kStepMs) {
        return;
    }
    recoverMs -= kStepMs;  // one step a tick at most; the rest carries over
    if (recoverTotal < 1 || recoverStep >= recoverTotal) {
        return;
    }
    recoverOneStep();
    setLogicPos(m_logicX, m_logicY);
}

// The last step sets full health and is the one reported to the server; earlier steps change only
// the unit and its card. The countdown is touched only while the record is working.
void Building_HeroTower::recoverOneStep() {
    ++recoverStep;
    const bool working = record && record->state == kRecordWorking;
    Person* const stationed = hero.get();
    if (recoverStep >= recoverTotal) {
        if (stationed) {
            const int full = stationed->fixMaxHP();
            HttpClient::getSingleton().updateHeroHP(recoverBagId, 0, full);
            stationed->setHP(full);
            CardMgr::getSingleton().chgHeroHP(recoverBagId, full);
        }
        if (working) {
            setTime(0, 0, false);
        }
        return;
    }
    if (stationed) {
        const int maxHp = stationed->fixMaxHP();
        const int hp = recoveredHP(maxHp, recoverStep, recoverTotal);
        stationed->setHP(hp);
        CardMgr& cards = CardMgr::getSingleton();
        // Guards the division below.
        if (maxHp > 0) {
            const int full = PersonMgr::getSingleton().getFullHP(cards.getSoldierIdByBagId(recoverBagId));
            // The card keeps its own full value, so health is carried over as a share: 300 of 1200
            // on a card of 2000 becomes 500. Multiplying as double keeps the product from
            // overflowing an int.
            cards.chgHeroHP(recoverBagId, static_cast<int>(static_cast<double>(full) * hp / maxHp));
        }
    }
    if (working) {
        setTime(recoverTotal, recoverTotal - recoverStep, false);
    }
}

void Building_HeroTower::setHero(Person* unit) {
    hero = unit;
}

// A total of 0, or a step at or past the total, means healed: full health and a cleared countdown.
// Otherwise step 3 of 12 sets partial health and shows 9 left.
void Building_HeroTower::setRecoverHPInfo(int bagId, int step, int total) {
    recoverBagId = bagId;
    recoverStep = step;
    recoverTotal = total;
    const bool working = record && record->state == kRecordWorking;
    Person* const stationed = hero.get();
    if (stationed && total != 0 && step < total) {
        stationed->setHP(recoveredHP(stationed->fixMaxHP(), step, total));
        if (working) {
            setTime(total, total - step, false);
        }
    } else {
        if (stationed) {
            stationed->setHP(stationed->fixMaxHP());
        }
        if (working) {
            setTime(0, 0, false);
        }
    }
    // Refreshes the labels and the hero's place for the new counters.
    setLogicPos(m_logicX, m_logicY);
}

void Building_HeroTower::outHero() {
    Person* const leaving = hero.get();
    if (!leaving) {
        return;
    }
    // Cleared before the scene check, so a hero who is gone is not tried again on the next tick.
    hero.reset();
    if (!m_scene || !m_scene->hasPerson(leaving, false)) {
        return;  // it died or left the map: forgotten without a record
    }
    leaving->clearPath();
    // He leaves from the building's logic position, not from the centre where he was stationed.
    leaving->setLogicPos(m_logicX, m_logicY);
    // The home is copied to formerHome before it is cleared; in the other order the link would be
    // lost.
    leaving->formerHome = leaving->homeBuilding.get();
    leaving->homeBuilding.reset();
    // Records the departure under this building's scene index.
    LogicInfo::getSingleton().onAddCtrl_SoldierOutBuilding(sceneIndex, 0, 0);
}

// Ignores the requested depth, so reordering the building leaves the tower's body at its fixed
// layer.
int Building_HeroTower::bodyDepth(int /*z*/) const {
    return kBodyZ;
}

void Building_HeroTower::releaseFromScene() {
    // The label sits in the world layer, not under the body, so it has to be detached separately.
    if (m_recoverLabel && m_recoverLabel->parent()) {
        m_recoverLabel->removeFromParent(true);
    }
    m_recoverLabel.reset();
    Building_Defence::releaseFromScene();
}

}  // namespace fort
