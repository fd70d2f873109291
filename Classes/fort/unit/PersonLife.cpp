// Hit points, death and skills: damage and healing with the floor outside
// real battles, a soldier's death with its tomb and ghost, a hero's death
// in place, the stun, and casting (by the player, the replay or the clock).
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/sprites/Sprite.h"
#include "fort/effect/Progress2.h"
#include "fort/scene/PlayerScene.h"
#include "fort/skill/SkillInfo.h"
#include "fort/skill/SkillMgr.h"
#include "fort/sound/SoundMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"
#include "fort/unit/PersonRules.h"
#include "lumen/anim/AniObj.h"
#include "lumen/anim/AniObjMgr.h"
#include "ui/UIImgBMFont.h"

namespace fort {

namespace {

constexpr float kBarSeconds = 5.0f;
constexpr float kFirstCastSeconds = 5.0f;
constexpr std::uint8_t kDeadOpacity = 127;
constexpr float kDeadEffectLimit = 100000000.0f;

// A replay is the raid again (LogicInfo::m_replaying): its hits empty units too.
bool emptiesUnits(const LogicInfo& game) {
    return game.isAttackMode();
}

}  // namespace

void Person::setHP(int hp) {
    BaseObj::setHP(hp);
    if (m_hpBar) {
        m_hpBar->setProgress(static_cast<float>(getHP()) / static_cast<float>(std::max(fixMaxHP(), 1)));
    }
}

void Person::chgHP(int delta, bool showNumber, bool kill) {
    if (delta == 0 || placement == Released || isEmptyHP() || !isVisible() || hasDied) {
        return;
    }
    BaseObj::chgHP(delta, showNumber, kill);
    const int most = fixMaxHP();
    if (getHP() > most) {
        setHP(most);  // healing never overfills
    }
    // Outside real battles (the own base, a replay, a visit) only a
    // recorded finishing blow empties a unit. Hit points never go below 0:
    // a hero reports them to its card.
    const int floor = emptiesUnits(LogicInfo::getSingleton()) || kill ? 0 : 1;
    if (getHP() < floor) {
        setHP(floor);
    }
    if (isHero() && m_scene) {
        m_scene->setHeroHP(unitId, getHP(), side);
    }
    if (isEmptyHP()) {
        if (!isHero()) {
            if (m_scene) {
                m_scene->killPerson(this);
            }
            leaveTombAndGhost();
        } else {
            if (isDeathSkillId(autoSkill)) {
                useSkill(autoSkill);
            }
            dead();
        }
        return;
    }
    if (getHP() < most && m_hpBar) {
        m_hpBar->setVisible(true);
        hpBarFade = kBarSeconds;
        m_hpBar->setProgress(static_cast<float>(getHP()) / static_cast<float>(std::max(most, 1)));
    }
}

void Person::leaveTombAndGhost() {
    if (!m_scene) {
        return;
    }
    const int x = getLogicX();
    const int y = getLogicY();
    m_scene->addTomb(x / 2 * 2, y / 2 * 2);
    engine::Vec2 at;
    countSceneTilePt(at, x, y);
    m_scene->addGhost(static_cast<int>(at.x), static_cast<int>(at.y));
}

void Person::dead() {
    if (m_scene) {
        m_scene->deadPerson(this);
    }
    hasDied = true;
    releaseEffectAnimations();
    clearAllBuff();
    chgState(Normal);
    for (engine::Node* const node : {m_nameLabel.get(), static_cast<engine::Node*>(m_hpBar.get()),
                                     static_cast<engine::Node*>(m_skillBar.get()),
                                     static_cast<engine::Node*>(m_heroIcon.get()),
                                     static_cast<engine::Node*>(m_levelLabel.get())}) {
        if (node) {
            node->setVisible(false);
        }
    }
    if (lumen::AniObj* const effect = lumen::AniObjMgr::getSingleton().newAniObj(
            getEffectNode(kEffectMiddle), "deadeffect", true, true, kDeadEffectLimit, 0, false, nullptr, false)) {
        effect->start();
    }
    if (m_body) {
        m_body->setOpacity(kDeadOpacity);
    }
}

void Person::addBuff(int slot, int value, int ms) {
    BaseObj::addBuff(slot, value, ms);
    if (slot == Slot::Coma) {
        // A stunned unit chooses again once it wakes.
        clearPath();
        target.reset();
    }
}

// ----- skills ----------------------------------------------------------------------

void Person::useSkill(int skillId) {
    if ((isEmptyHP() || placement == Released) && !isDeathSkillId(skillId)) {
        return;
    }
    SkillMgr::getSingleton().useSkill(this, skillId);
    SoundMgr::getSingleton().playEffect(skillSound(unitId));
}

void Person::setAutoSkill(int skillId) {
    const SkillInfo* const row = SkillMgr::getSingleton().getNode(skillId);
    if (!row) {
        return;
    }
    autoSkill = skillId;
    autoSkillCd = static_cast<float>(row->cd) / 1000.0f;
    autoSkillRemain = kFirstCastSeconds;
}

void Person::onProc_AutoSkill(int ms) {
    if (autoSkill == 0 || autoSkillCd == 0) {
        return;
    }
    autoSkillRemain -= static_cast<float>(ms) / 1000.0f;
    if (autoSkillRemain <= 0) {
        // A replay casts as its raid did (LogicInfo::m_replaying).
        if (LogicInfo::getSingleton().isAttackMode()) {
            useSkill(autoSkill);
        }
        autoSkillRemain = autoSkillCd;
    }
    if (m_skillBar) {
        m_skillBar->setProgress((autoSkillCd - autoSkillRemain) / autoSkillCd);
    }
}

void Person::onProc_Skill(int) {
    if (!m_bodyAnim.hasAnimation() || m_bodyAnim.isDone()) {
        chgState(prevState);
    }
}

}  // namespace fort
