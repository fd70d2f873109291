// Stand-in until the unit object lands: talents, casting and the effects
// need fort::Person. Replaced by SkillCasting.cpp and the effect files.
#include "engine/base/Log.h"
#include "fort/skill/SkillMgr.h"

namespace fort {

namespace {

void notYet() {
    static bool said = false;
    if (!said) {
        said = true;
        engine::logWarning("hero skills: casting not built yet");
    }
}

}  // namespace

void SkillMgr::addTalent(Person*, int) {
    notYet();
}

void SkillMgr::useSkill(Person*, int) {
    notYet();
}

void SkillMgr::onIdle(int) {}

bool SkillMgr::runEffect(int, Person*, const SkillInfo&) {
    notYet();
    return false;
}

#define FORT_PENDING_EFFECT(type) \
    void SkillMgr::useSkill_##type(Person*, const SkillInfo&) { notYet(); }
FORT_PENDING_EFFECT(10001)
FORT_PENDING_EFFECT(10002)
FORT_PENDING_EFFECT(10003)
FORT_PENDING_EFFECT(10004)
FORT_PENDING_EFFECT(10005)
FORT_PENDING_EFFECT(10006)
FORT_PENDING_EFFECT(10007)
FORT_PENDING_EFFECT(10008)
FORT_PENDING_EFFECT(10009)
FORT_PENDING_EFFECT(10010)
FORT_PENDING_EFFECT(10011)
FORT_PENDING_EFFECT(10012)
FORT_PENDING_EFFECT(10013)
FORT_PENDING_EFFECT(10014)
FORT_PENDING_EFFECT(10015)
FORT_PENDING_EFFECT(10016)
FORT_PENDING_EFFECT(10017)
FORT_PENDING_EFFECT(10018)
#undef FORT_PENDING_EFFECT

}  // namespace fort
