// The eighteen skill effects on one small field: who each reaches, the hit
// points it changes and the buffs it sets, and how long they last.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "fort/object/BuffSlots.h"

namespace {

using fort::Person;
namespace Slot = fort::Slot;

// What an effect did to one object: its hit-point change and the buffs it
// holds afterwards (slot, value, ms left).
struct Buff {
    int slot, value, ms;
    bool operator==(const Buff& o) const { return slot == o.slot && value == o.value && ms == o.ms; }
};
struct Outcome {
    int hpChange = 0;
    std::vector<Buff> buffs;
    bool operator==(const Outcome& o) const { return hpChange == o.hpChange && buffs == o.buffs; }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "hp " << o.hpChange << " buffs";
    for (const Buff& b : o.buffs) {
        out << " [" << b.slot << "] " << b.value << " for " << b.ms;
    }
    return out;
}

// The caster, an attacking hero, stands at (40, 40). Around it:
//   own     a soldier 10 cells off (6, 8); one 10.63 off (8, 7); one 14 off;
//           a wounded hero 2 off; a soldier on a tower 1 off
//   enemy   a soldier 10 off; one 10.63 off; one on a tower; a dead one
//   a villager 1 off; a cannon 5 off, a trap 3 off (the defender's), a cannon 13 off
class SkillEffects : public skill_test::SkillTest {
protected:
    SkillEffects() {
        caster = unit(30100, Person::kAttacker, 40, 40);
        objects = {
            {"caster", caster},
            {"own at 10", unit(10101, Person::kAttacker, 46, 48)},
            {"own at 10.63", unit(10101, Person::kAttacker, 48, 47)},
            {"own at 14", unit(10101, Person::kAttacker, 54, 40)},
            {"own hero", unit(30100, Person::kAttacker, 42, 40)},
            {"own on a tower", unit(10101, Person::kAttacker, 41, 40)},
            {"enemy at 10", unit(10101, Person::kDefender, 30, 40)},
            {"enemy at 10.63", unit(10101, Person::kDefender, 32, 33)},
            {"enemy on a tower", unit(10101, Person::kDefender, 39, 40)},
            {"enemy dead", unit(10101, Person::kDefender, 38, 40)},
            {"villager", unit(20201, Person::kVillager, 40, 41)},
            {"cannon at 5", scene().addBuilding(10101, 45, 40)},
            {"trap at 3", scene().addBuilding(50101, 37, 40)},
            {"cannon at 13", scene().addBuilding(10101, 52, 45)},
        };
        static_cast<Person*>(objects["own on a tower"])->placement = Person::OnTower;
        static_cast<Person*>(objects["enemy on a tower"])->placement = Person::OnTower;
        objects["enemy dead"]->setHP(0);
        objects["own hero"]->setHP(600);
        caster->setHP(900);
        for (const auto& [name, object] : objects) {
            hpBefore[name] = object->getHP();
        }
    }

    fort::SkillInfo row(int type, int bv1, int bv2, int ms) const {
        fort::SkillInfo info;
        info.skillid = type * 100;
        info.name = "skill";
        info.bvalue1 = bv1;
        info.bvalue2 = bv2;
        info.btime1 = ms;
        return info;
    }

    Outcome outcome(const std::string& name) {
        fort::BaseObj* const object = objects[name];
        Outcome o;
        o.hpChange = object->getHP() - hpBefore[name];
        for (int slot = 0; slot < Slot::kCount; ++slot) {
            if (object->buff(slot).value != 0) {
                o.buffs.push_back({slot, object->buff(slot).value, object->buff(slot).remainMs});
            }
        }
        return o;
    }

    Person* caster = nullptr;
    std::map<std::string, fort::BaseObj*> objects;
    std::map<std::string, int> hpBefore;
};

TEST_F(SkillEffects, EachEffectReachesItsTargetsWithItsChangeAndBuffs) {
    struct Case {
        int type, bv1, bv2, ms;
        std::map<std::string, Outcome> reached;  // every other object stays as it was
    };
    const Outcome none;
    const std::vector<Case> cases = {
        // Enemy units and the defender's buildings: their damage lowered.
        {10001, 20, 0, 6000,
         {{"enemy at 10", {0, {{Slot::DamageAdd, -20, 6000}}}}, {"cannon at 5", {0, {{Slot::DamageAdd, -20, 6000}}}}}},
        // The caster cannot hit its (missing) target; it still turns to defences.
        {10002, 15000, 0, 8000, {{"caster", {0, {{Slot::TargetKind, 2, 8000}}}}}},
        // Regeneration reaches own units up to 14 cells, the caster too.
        {10003, 30, 0, 8000,
         {{"caster", {0, {{Slot::Regen, 30, 8000}}}},
          {"own at 10", {0, {{Slot::Regen, 30, 8000}}}},
          {"own at 10.63", {0, {{Slot::Regen, 30, 8000}}}},
          {"own at 14", {0, {{Slot::Regen, 30, 8000}}}},
          {"own hero", {0, {{Slot::Regen, 30, 8000}}}}}},
        {10004, 2500, 3, 7000, {{"caster", {0, {{Slot::DamagePct, 2500, 7000}, {Slot::RangeAdd, 3, 7000}}}}}},
        // Damage to enemy units only, not to buildings.
        {10005, 120, 0, 0, {{"enemy at 10", {-120, {}}}}},
        {10006, 15000, 1000, 5000, {{"caster", {0, {{Slot::DamagePct, 1000, 5000}, {Slot::DamageMul, 15000, 5000}}}}}},
        // Demolition: buildings only.
        {10007, 300, 0, 0, {{"cannon at 5", {-300, {}}}}},
        {10008, 0, 0, 4000,
         {{"caster", {0, {{Slot::Hidden, 1, 4000}}}},
          {"own at 10", {0, {{Slot::Hidden, 1, 4000}}}},
          {"own hero", {0, {{Slot::Hidden, 1, 4000}}}}}},
        {10009, 0, 0, 1500, {{"enemy at 10", {0, {{Slot::Coma, 1, 1500}}}}, {"cannon at 5", {0, {{Slot::Coma, 1, 1500}}}}}},
        {10010, 25, 400, 8000,
         {{"caster", {0, {{Slot::DamageAdd, 25, 8000}, {Slot::Shield, 400, 8000}}}},
          {"own at 10", {0, {{Slot::DamageAdd, 25, 8000}, {Slot::Shield, 400, 8000}}}},
          {"own hero", {0, {{Slot::DamageAdd, 25, 8000}, {Slot::Shield, 400, 8000}}}}}},
        // One value for both buffs.
        {10011, -2000, 999, 6000,
         {{"caster", {0, {{Slot::SpeedPct, -2000, 6000}, {Slot::AttackPeriodPct, -2000, 6000}}}},
          {"own at 10", {0, {{Slot::SpeedPct, -2000, 6000}, {Slot::AttackPeriodPct, -2000, 6000}}}},
          {"own hero", {0, {{Slot::SpeedPct, -2000, 6000}, {Slot::AttackPeriodPct, -2000, 6000}}}}}},
        {10013, 100, 10, 5000,
         {{"enemy at 10", {-100, {{Slot::Regen, -10, 5000}}}}, {"cannon at 5", {-100, {{Slot::Regen, -10, 5000}}}}}},
        {10014, 5, 200, 8000, {{"caster", {0, {{Slot::SpeedAdd, 5, 8000}, {Slot::MaxHpAdd, 200, 8000}}}}}},
        // The most injured own hero: the wounded one misses 400, the caster 100.
        // Healed by 2500 of 10000 of its type's 1000 hit points.
        {10015, 2500, 0, 0, {{"own hero", {250, {}}}}},
        {10016, 100, 100, 1000, {}},
        {10017, 1, 0, 6000, {{"caster", {0, {{Slot::Rage, 1, 6000}}}}}},
        {10018, 12000, 0, 6000,
         {{"caster", {0, {{Slot::DamageMul, 12000, 6000}}}},
          {"own at 10", {0, {{Slot::DamageMul, 12000, 6000}}}},
          {"own hero", {0, {{Slot::DamageMul, 12000, 6000}}}}}},
    };
    for (const Case& c : cases) {
        // Reset the field between cases: hit points and buffs back.
        for (const auto& [name, object] : objects) {
            object->setHP(hpBefore[name]);
            object->clearAllBuff();
        }
        const fort::SkillInfo info = row(c.type, c.bv1, c.bv2, c.ms);
        ASSERT_TRUE(skills().runEffect(c.type, caster, info)) << c.type;
        for (const auto& [name, object] : objects) {
            const auto expected = c.reached.find(name);
            EXPECT_EQ(outcome(name), expected == c.reached.end() ? none : expected->second)
                << "skill " << c.type << ", " << name;
        }
    }
}

TEST_F(SkillEffects, TheDeathSkillStrikesEnemiesAndBuildingsAtOnce) {
    skillRows("1001203,玉石俱焚,,0,0,0,,0,0,,0,0,0,300,0,0,2000\n");
    skills().useSkill(caster, 1001203);
    EXPECT_TRUE(skills().queue().empty());
    EXPECT_EQ(outcome("enemy at 10").hpChange, -300);
    EXPECT_EQ(outcome("cannon at 5").hpChange, -300);
    EXPECT_EQ(outcome("enemy at 10.63").hpChange, 0);
    EXPECT_EQ(outcome("trap at 3").hpChange, 0);
    EXPECT_EQ(caster->state, Person::Normal);  // no casting state for a death skill
}

TEST_F(SkillEffects, BuffsRunOutWithTheirTime) {
    const fort::SkillInfo info = row(10010, 25, 400, 8000);
    skills().runEffect(10010, caster, info);
    // Steps of 16 ms: 8000 = 500 steps; the last one clears the slots.
    for (int step = 0; step < 499; ++step) {
        caster->onProc(16);
    }
    EXPECT_EQ(caster->buff(Slot::Shield).value, 400);
    EXPECT_EQ(caster->buff(Slot::Shield).remainMs, 16);
    caster->onProc(16);
    EXPECT_EQ(caster->buff(Slot::Shield).value, 0);
    EXPECT_EQ(caster->buff(Slot::DamageAdd).value, 0);
}

// The strike: the caster's fixed damage times 15000 / 10000 on a target it
// reaches, shown; the turn to defences in every case.
TEST_F(SkillEffects, TheStrikeHitsATargetInReachHalfAgainAsHard) {
    Person* adjacent = unit(10101, Person::kDefender, 41, 41);
    caster->target = adjacent;
    ASSERT_TRUE(caster->canAttack());
    const fort::SkillInfo strike = row(10002, 15000, 0, 8000);
    skills().runEffect(10002, caster, strike);
    EXPECT_EQ(adjacent->getHP(), 500 - 151);  // 101 x 1.5, truncated
    EXPECT_EQ(caster->buff(Slot::TargetKind).value, 2);
}

// Rage adds its value times the damage taken while it lasts: a product past
// 32 bits is held at the largest damage, never wrapped to a negative one.
TEST_F(SkillEffects, RageGrowsWithTheDamageTakenWithoutWrapping) {
    skills().runEffect(10017, caster, row(10017, 3, 0, 6000));
    caster->chgHP(-100, false, false);
    EXPECT_EQ(caster->fixDamage(101), 101 + 3 * 100);
    skills().runEffect(10017, caster, row(10017, 2000000000, 0, 6000));
    caster->chgHP(-400, false, false);
    EXPECT_EQ(caster->fixDamage(101), INT_MAX);
}

TEST_F(SkillEffects, DefendingCastersNeverReachBuildings) {
    Person* defender = unit(30100, Person::kDefender, 44, 40);
    const fort::SkillInfo demolish = row(10007, 300, 0, 0);
    const fort::SkillInfo fire = row(10013, 100, 10, 5000);
    skills().runEffect(10007, defender, demolish);
    skills().runEffect(10013, defender, fire);
    EXPECT_EQ(outcome("cannon at 5").hpChange, 0);
    EXPECT_TRUE(outcome("cannon at 5").buffs.empty());
    // Its enemies are the attackers (the caster among them, 4 cells off).
    EXPECT_EQ(outcome("caster").hpChange, -100);
}

TEST_F(SkillEffects, HealingTiesGoToTheFirstHeroListedAndNeedSomethingMissing) {
    caster->setHP(500);
    objects["own hero"]->setHP(500);  // both heroes miss 500: the caster is listed first
    const fort::SkillInfo heal = row(10015, 2500, 0, 0);
    skills().runEffect(10015, caster, heal);
    EXPECT_EQ(caster->getHP(), 500 + 250);
    EXPECT_EQ(objects["own hero"]->getHP(), 500);

    caster->setHP(1000);
    objects["own hero"]->setHP(1000);
    skills().runEffect(10015, caster, heal);  // nobody is hurt: nothing happens
    EXPECT_EQ(caster->getHP(), 1000);
    EXPECT_EQ(objects["own hero"]->getHP(), 1000);
}

}  // namespace
