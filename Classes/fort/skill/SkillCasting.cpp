// Casting and the skill queue: a cast is logged, named, animated and queued;
// the scene's step counts the queue down and runs what is due.
#include "engine/base/Log.h"
#include "fort/skill/SkillField.h"
#include "fort/skill/SkillMgr.h"
#include "fort/state/LogicInfo.h"
#include "fort/unit/Person.h"

namespace fort {

namespace {

void logCast(const Person& caster, int skillId) {
    LogicInfo& state = LogicInfo::getSingleton();
    if (caster.side == Person::kAttacker) {
        state.onAddCtrl_useAtkSkill(caster.warIndex, skillId);
    } else {
        state.onAddCtrl_useDefSkill(caster.warIndex, skillId);
    }
}

}  // namespace

void SkillMgr::addTalent(Person* unit, const int skillId) {
    if (!unit) {
        return;
    }
    const SkillInfo* const row = getNode(skillId);
    if (!row) {
        engine::logWarning("talent %d is not in %s; unit %d gets none", skillId, kFileName, unit->unitId);
        return;
    }
    // The unit refuses (and logs) a slot outside 0 to 19.
    unit->addTalent(row->bvalue1, row->bvalue2, row->btime1);
}

void SkillMgr::useSkill(Person* caster, const int skillId) {
    if (!caster) {
        return;
    }
    const SkillInfo* const row = getNode(skillId);
    if (!row) {
        return;
    }
    if (isDeathSkill(skillId)) {
        useSkill_10012(caster, *row);
        return;
    }
    logCast(*caster, skillId);
    skill_field::showName(*caster, *row, skill_field::kCastColour);
    caster->chgState(Person::Skill);
    skill_field::playOnce(*caster, row->att_layer, skill_field::castName(*caster, *row));
    _skillNode cast;
    cast.caster = caster;
    cast.skillType = skillId / 100;
    cast.skillInfo = row;
    cast.delayLeft = row->delay;
    m_queue.push_back(cast);
}

void SkillMgr::onIdle(const int elapsedMs) {
    // Casts made while this walk runs wait for the next step.
    std::list<_skillNode> walking;
    walking.swap(m_queue);
    for (auto it = walking.begin(); it != walking.end();) {
        it->delayLeft -= elapsedMs;
        if (it->delayLeft > 0) {
            ++it;
            continue;
        }
        // A caster destroyed, or taken off the map since its cast (a scene
        // cleared, a battle over), delivers nothing; a dead hero still does.
        Person* const caster = it->caster.get();
        if (caster && caster->placement != Person::Released) {
            runEffect(it->skillType, caster, *it->skillInfo);
        }
        it = walking.erase(it);
    }
    walking.splice(walking.end(), m_queue);
    m_queue.swap(walking);
}

bool SkillMgr::runEffect(const int skillType, Person* caster, const SkillInfo& row) {
    using Effect = void (SkillMgr::*)(Person*, const SkillInfo&);
    static constexpr Effect kEffects[] = {
        &SkillMgr::useSkill_10001, &SkillMgr::useSkill_10002, &SkillMgr::useSkill_10003, &SkillMgr::useSkill_10004,
        &SkillMgr::useSkill_10005, &SkillMgr::useSkill_10006, &SkillMgr::useSkill_10007, &SkillMgr::useSkill_10008,
        &SkillMgr::useSkill_10009, &SkillMgr::useSkill_10010, &SkillMgr::useSkill_10011, nullptr,
        &SkillMgr::useSkill_10013, &SkillMgr::useSkill_10014, &SkillMgr::useSkill_10015, &SkillMgr::useSkill_10016,
        &SkillMgr::useSkill_10017, &SkillMgr::useSkill_10018,
    };
    // The death skill runs at its cast, never from the queue.
    if (skillType < kFirstType || skillType > kLastType || !kEffects[skillType - kFirstType]) {
        return false;
    }
    (this->*kEffects[skillType - kFirstType])(caster, row);
    return true;
}

}  // namespace fort
