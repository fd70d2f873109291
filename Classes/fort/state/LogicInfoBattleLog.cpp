// The battle command log: what a raid records for its replay. Only a raid
// on another player (mode 2) records; times are the battle's own step time.
#include "engine/base/Log.h"
#include "fort/battle/FightCodes.h"
#include "fort/state/LogicInfo.h"

namespace fort {

namespace {

// Target changes bypass recordEvent because the log packs the unit index into the code itself and
// reports whether it fitted.
void recordTargetChange(LogicInfo& state, int base, int index, int targetKind, int targetIndex) {
    if (!state.isRealAttackMode()) {
        return;
    }
    if (!state.m_fightLog.addTargetChange(state.fightClock(), base, index, targetKind, targetIndex)) {
        // The code packs unit indexes in three digits: a larger one would
        // read back as another unit's.
        engine::logWarning("battle log: unit %d is beyond the indexes a target change can name; not recorded",
                           index);
    }
}

}  // namespace

void LogicInfo::recordCommand(int a, int b, int code) {
    // The one gate for drops and events: in other modes nothing is stored, so callers need not
    // check the mode.
    if (!isRealAttackMode()) {
        return;
    }
    m_fightLog.addCommand({fightClock(), a, b, code});
}

// The code is the base plus the index, so index 12 is stored as base + 12. An index below 0 or
// from kRangeSize up would leave the range of its base and is dropped.
void LogicInfo::recordEvent(int base, int index, int a, int b) {
    if (index < 0 || index >= FightCode::kRangeSize) {
        // Outside a raid nothing would have been recorded, so there is nothing to warn about.
        if (isRealAttackMode()) {
            engine::logWarning("battle log: index %d does not fit code %d; not recorded", index, base);
        }
        return;
    }
    recordCommand(a, b, base + index);
}

// A drop has no base: the unit id itself is the code and a and b hold the spot. The end mark of
// onStopAttack is written this way too.
void LogicInfo::onAddCtrl_DropSoldier(int id, int x, int y) {
    recordCommand(x, y, id);
}

void LogicInfo::onAddCtrl_KillAtkSoldier(int index) {
    recordEvent(FightCode::kKillAttacker, index, 0, 0);
}

void LogicInfo::onAddCtrl_KillDefSoldier(int index) {
    recordEvent(FightCode::kKillDefender, index, 0, 0);
}

void LogicInfo::onAddCtrl_DestroyBuidling(int index) {
    recordEvent(FightCode::kDestroyBuilding, index, 0, 0);
}

// The skill id takes the first value and the second stays 0.
void LogicInfo::onAddCtrl_useAtkSkill(int index, int skillId) {
    recordEvent(FightCode::kAttackerSkill, index, skillId, 0);
}

void LogicInfo::onAddCtrl_useDefSkill(int index, int skillId) {
    recordEvent(FightCode::kDefenderSkill, index, skillId, 0);
}

void LogicInfo::onAddCtrl_SoldierOutBuilding(int index, int a, int b) {
    recordEvent(FightCode::kOutBuilding, index, a, b);
}

void LogicInfo::onAddCtrl_FilpSoldier(int index, int x, int y) {
    recordEvent(FightCode::kFlip, index, x, y);
}

void LogicInfo::onAddCtrl_chgAtkDest(int index, int targetKind, int targetIndex) {
    recordTargetChange(*this, FightCode::kAttackerTarget, index, targetKind, targetIndex);
}

void LogicInfo::onAddCtrl_chgDefDest(int index, int targetKind, int targetIndex) {
    recordTargetChange(*this, FightCode::kDefenderTarget, index, targetKind, targetIndex);
}

}  // namespace fort
