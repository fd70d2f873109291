// The eighteen effects of the active skills. Each reaches the objects the
// table of effects names (enemies, own units, buildings or the caster),
// plays the row's effect animation on each, changes hit points and sets
// timed buffs, and names itself over what it reached.
#include <cstdint>
#include <functional>

#include "fort/object/BuffSlots.h"
#include "fort/skill/SkillField.h"
#include "fort/skill/SkillMgr.h"
#include "fort/unit/Person.h"
#include "fort/unit/SoldierInfo.h"

namespace fort {

namespace {

using skill_field::kEnemyColour;
using skill_field::kOwnColour;
using skill_field::kRadius;
using Apply = std::function<void(BaseObj&)>;

// The enemy units within 10 cells, then, for an attacking caster, the
// buildings: the animation, `apply`, then the name in red when named.
void onEnemies(Person& caster, const SkillInfo& row, bool withBuildings, bool named, const Apply& apply) {
    // The animation starts before `apply`, and the name comes last. `apply` may bring the unit to
    // zero hit points, but the sweep holds its own references, so the unit can still be named
    // afterwards.
    skill_field::sweepUnits(caster, skill_field::enemySide(caster), kRadius, [&](Person& unit) {
        skill_field::playEffect(unit, row, true);
        apply(unit);
        if (named) {
            skill_field::showName(unit, row, kEnemyColour);
        }
    });
    // Callers may pass true for a caster of either side, because sweepBuildings returns at once
    // for a defender.
    if (!withBuildings) {
        return;
    }
    // Passing false to playEffect means a looped row (eff_type 1) draws nothing on a building;
    // only eff_type 0 shows there. `apply` runs either way.
    skill_field::sweepBuildings(caster, kRadius, [&](BaseObj& building) {
        skill_field::playEffect(building, row, false);
        apply(building);
        if (named) {
            skill_field::showName(building, row, kEnemyColour);
        }
    });
}

// The own units within the radius, the caster among them, named in blue.
void onOwnUnits(Person& caster, const SkillInfo& row, int radius, const Apply& apply) {
    // A caster without a scene still gets the effect, alone, if it has hit points and is not on a
    // tower.
    skill_field::sweepUnits(caster, caster.side, radius, [&](Person& unit) {
        skill_field::playEffect(unit, row, true);
        apply(unit);
        skill_field::showName(unit, row, kOwnColour);
    });
}

// The caster alone: its animation, then `apply`; no name.
void onCaster(Person& caster, const SkillInfo& row, const Apply& apply) {
    // No sweep is involved, so neither the caster's hit points nor its placement are checked
    // before the buff goes on.
    skill_field::playEffect(caster, row, true);
    apply(caster);
}

// Takes the loss as a positive amount and negates it for chgHP; a negative amount would add hit
// points. `shown` is handed on unchanged.
void damage(BaseObj& object, int amount, bool shown) {
    object.chgHP(-amount, shown, false);
}

// value x factor / 10000 truncated toward zero, computed without overflow.
int perTenThousand(int value, int factor) {
    // The product is formed in double because two large ints could overflow. 333 with factor 1500
    // gives 499500 / 10000 = 49.95, so 49; -333 gives -49. The quotient itself must fit an int.
    return static_cast<int>(static_cast<double>(value) * factor / 10000.0);
}

}  // namespace

// The row holds the loss as a positive number and the minus sign makes it a reduction, in the same
// DamageAdd slot that useSkill_10010 raises.
void SkillMgr::useSkill_10001(Person* caster, const SkillInfo& row) {
    onEnemies(*caster, row, true, true, [&](BaseObj& o) { o.addBuff(Slot::DamageAdd, -row.bvalue1, row.btime1); });
}

// One blow at the caster's current target, then a buff on the caster. bvalue1 is the share of a
// normal hit in ten-thousandths, so 10000 is one full hit.
void SkillMgr::useSkill_10002(Person* caster, const SkillInfo& row) {
    BaseObj* const target = caster->target.get();
    // Without a target, or when the caster cannot attack, only the blow is skipped; the TargetKind
    // buff below is set all the same.
    if (target && caster->canAttack()) {
        // Calls playOnce directly, so a row of another eff_type shows nothing on the target.
        if (row.eff_type == 0) {
            skill_field::playOnce(*target, row.eff_layer, row.eff_name);
        }
        const SoldierInfo* const info = caster->getSoldierInfo();
        // Without soldier info the base damage is 0, still passed through fixDamage. If fixDamage
        // returns 120 and bvalue1 is 15000, the target loses 120 x 15000 / 10000 = 180.
        const int hit = caster->fixDamage(info ? info->Damage : 0);
        damage(*target, perTenThousand(hit, row.bvalue1), true);
    }
    caster->addBuff(Slot::TargetKind, 2, row.btime1);
}

// Fills the Regen slot with bvalue1 as it stands; useSkill_10013 uses the same slot with a negated
// value.
void SkillMgr::useSkill_10003(Person* caster, const SkillInfo& row) {
    onOwnUnits(*caster, row, skill_field::kWideRadius,
               [&](BaseObj& o) { o.addBuff(Slot::Regen, row.bvalue1, row.btime1); });
}

// Both buffs take their length from btime1, the row's one duration, so they cannot be timed apart
// through the table.
void SkillMgr::useSkill_10004(Person* caster, const SkillInfo& row) {
    onCaster(*caster, row, [&](BaseObj& o) {
        o.addBuff(Slot::DamagePct, row.bvalue1, row.btime1);
        o.addBuff(Slot::RangeAdd, row.bvalue2, row.btime1);
    });
}

// The quiet area hit: buildings are left out, no name rises and the loss is passed as not shown.
// bvalue1 is a flat number of hit points, not a share.
void SkillMgr::useSkill_10005(Person* caster, const SkillInfo& row) {
    onEnemies(*caster, row, false, false, [&](BaseObj& o) { damage(o, row.bvalue1, false); });
}

void SkillMgr::useSkill_10006(Person* caster, const SkillInfo& row) {
    // Mind the columns: DamagePct takes bvalue2 here but bvalue1 in useSkill_10004.
    onCaster(*caster, row, [&](BaseObj& o) {
        o.addBuff(Slot::DamageMul, row.bvalue1, row.btime1);
        o.addBuff(Slot::DamagePct, row.bvalue2, row.btime1);
    });
}

// Sweeps buildings directly, since onEnemies would reach the enemy units too. Cast by a defender
// it does nothing.
void SkillMgr::useSkill_10007(Person* caster, const SkillInfo& row) {
    skill_field::sweepBuildings(*caster, kRadius, [&](BaseObj& building) {
        skill_field::playEffect(building, row, false);
        damage(building, row.bvalue1, false);
    });
}

// Hidden is set as a plain 1; the row supplies only the duration, and bvalue1 is not read.
void SkillMgr::useSkill_10008(Person* caster, const SkillInfo& row) {
    onOwnUnits(*caster, row, kRadius, [&](BaseObj& o) { o.addBuff(Slot::Hidden, 1, row.btime1); });
}

// As with Hidden, the value is a fixed 1 and only btime1 matters. An attacker's cast puts Coma on
// buildings as well as units.
void SkillMgr::useSkill_10009(Person* caster, const SkillInfo& row) {
    onEnemies(*caster, row, true, true, [&](BaseObj& o) { o.addBuff(Slot::Coma, 1, row.btime1); });
}

void SkillMgr::useSkill_10010(Person* caster, const SkillInfo& row) {
    onOwnUnits(*caster, row, kRadius, [&](BaseObj& o) {
        o.addBuff(Slot::DamageAdd, row.bvalue1, row.btime1);
        o.addBuff(Slot::Shield, row.bvalue2, row.btime1);
    });
}

// One column feeds both slots: bvalue1 changes attack period and speed alike, and bvalue2 is not
// read.
void SkillMgr::useSkill_10011(Person* caster, const SkillInfo& row) {
    onOwnUnits(*caster, row, kRadius, [&](BaseObj& o) {
        o.addBuff(Slot::AttackPeriodPct, row.bvalue1, row.btime1);
        o.addBuff(Slot::SpeedPct, row.bvalue1, row.btime1);
    });
}

// Shows the skill's name over the caster and plays the cast animation itself, then hits the area.
// The struck objects go unnamed because the name already stands over the caster.
void SkillMgr::useSkill_10012(Person* caster, const SkillInfo& row) {
    skill_field::showName(*caster, row, skill_field::kCastColour);
    skill_field::playDeathCast(*caster, row);
    onEnemies(*caster, row, true, false, [&](BaseObj& o) { damage(o, row.bvalue1, true); });
}

void SkillMgr::useSkill_10013(Person* caster, const SkillInfo& row) {
    onEnemies(*caster, row, true, true, [&](BaseObj& o) {
        // The loss is applied before the buff. The minus sign below turns a positive bvalue2 into
        // a negative Regen value.
        damage(o, row.bvalue1, true);
        o.addBuff(Slot::Regen, -row.bvalue2, row.btime1);
    });
}

void SkillMgr::useSkill_10014(Person* caster, const SkillInfo& row) {
    onCaster(*caster, row, [&](BaseObj& o) {
        o.addBuff(Slot::SpeedAdd, row.bvalue1, row.btime1);
        o.addBuff(Slot::MaxHpAdd, row.bvalue2, row.btime1);
    });
}

// Heals a single own hero, the one in reach that lacks the most hit points; the caster qualifies
// if it is a hero.
void SkillMgr::useSkill_10015(Person* caster, const SkillInfo& row) {
    Person* patient = nullptr;
    // Starting at 0 with a strict comparison rules out heroes at full health and keeps the first
    // of equals: with 300, 500 and 500 missing, the second hero is chosen.
    std::int64_t mostMissing = 0;
    skill_field::sweepUnits(*caster, caster->side, kRadius, [&](Person& unit) {
        // Widened to 64 bits before subtracting so the difference cannot overflow an int.
        const std::int64_t missing = static_cast<std::int64_t>(unit.fixMaxHP()) - unit.getHP();
        if (unit.isHero() && missing > mostMissing) {
            patient = &unit;
            mostMissing = missing;
        }
    });
    // With no wounded hero in range the cast ends without animation or healing.
    if (!patient) {
        return;
    }
    skill_field::playEffect(*patient, row, true);
    // The heal is a share of getMaxHP, while the choice above went by fixMaxHP. With getMaxHP at
    // 2000 and bvalue1 at 2500, chgHP is given 500.
    patient->chgHP(perTenThousand(patient->getMaxHP(), row.bvalue1), true, false);
}

// Changes nothing, although the type lies between kFirstType and kLastType.
void SkillMgr::useSkill_10016(Person*, const SkillInfo&) {}

void SkillMgr::useSkill_10017(Person* caster, const SkillInfo& row) {
    onCaster(*caster, row, [&](BaseObj& o) { o.addBuff(Slot::Rage, row.bvalue1, row.btime1); });
}

// Gives the own units in range the DamageMul buff that useSkill_10006 gives its caster alone.
void SkillMgr::useSkill_10018(Person* caster, const SkillInfo& row) {
    onOwnUnits(*caster, row, kRadius, [&](BaseObj& o) { o.addBuff(Slot::DamageMul, row.bvalue1, row.btime1); });
}

}  // namespace fort
