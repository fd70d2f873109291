// Casting and the skill queue: what a cast does at once, when its effect
// comes due in the scene's steps, and what becomes of casts whose caster is
// gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillFixture.h"
#include "fort/battle/FightCodes.h"
#include "fort/object/BuffSlots.h"
#include "lumen/anim/AniObjMgr.h"
#include "support/LogCapture.h"

namespace {

using fort::Person;
namespace Slot = fort::Slot;

// Rows of the rage skill (it marks the caster alone) with several delays,
// and a death skill with a delay it never waits for.
const char* const kRows =
    "1001700,背水一战,,0,0,0,,0,0,,0,0,25000,1,0,6000,0\n"
    "1001701,背水一战,,0,0,0,,0,0,,0,0,25000,2,0,6000,500\n"
    "1001702,背水一战,,0,0,0,,0,0,,0,0,25000,3,0,6000,300\n"
    "1001200,玉石俱焚,,0,0,0,,0,0,,0,0,0,300,0,0,800\n"
    "2000100,勇武1,,0,0,0,,0,0,,0,0,0,0,20,0,0\n"
    "2000200,坚韧1,,0,0,0,,0,0,,0,0,0,14,100,0,0\n"
    "2000900,坏,,0,0,0,,0,0,,0,0,0,25,100,0,0\n";

class SkillCasting : public skill_test::SkillTest {
protected:
    SkillCasting() {
        skillRows(kRows);
        caster = unit(30100, Person::kAttacker, 40, 40);
        caster->warIndex = 7;
    }
    // Steps of the given lengths; the step (1 on) in which the rage appeared, 0 never.
    int stepsUntilRage(const std::vector<int>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            skills().onIdle(steps[i]);
            if (caster->buff(Slot::Rage).value != 0) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    }
    Person* caster = nullptr;
};

TEST_F(SkillCasting, AnEffectRunsInTheStepItsDelayHasPassed) {
    struct Case {
        int skill;
        std::vector<int> steps;
        int runsIn;
    };
    const Case cases[] = {
        {1001700, {16}, 1},              // no delay: the next step, not the cast
        {1001701, {16, 16, 500}, 3},     // time beyond the delay is not carried
        {1001702, std::vector<int>(20, 16), 19},  // 300 ms of 16 ms steps: the 19th (304 ms)
    };
    for (const Case& c : cases) {
        caster->clearAllBuff();
        skills().useSkill(caster, c.skill);
        EXPECT_EQ(caster->buff(Slot::Rage).value, 0) << c.skill << ": nothing at the cast";
        EXPECT_EQ(stepsUntilRage(c.steps), c.runsIn) << c.skill;
        EXPECT_TRUE(skills().queue().empty());
    }
}

TEST_F(SkillCasting, CastsDueInOneStepRunInCastOrder) {
    skills().useSkill(caster, 1001701);  // rage 2, due at 500
    skills().useSkill(caster, 1001702);  // rage 3, due at 300
    skills().onIdle(400);
    EXPECT_EQ(caster->buff(Slot::Rage).value, 3);
    skills().onIdle(100);
    EXPECT_EQ(caster->buff(Slot::Rage).value, 2);

    caster->clearAllBuff();
    skills().useSkill(caster, 1001702);
    skills().useSkill(caster, 1001701);
    skills().onIdle(600);  // both due: 3 first, then 2
    EXPECT_EQ(caster->buff(Slot::Rage).value, 2);
}

TEST_F(SkillCasting, ACastIsNamedLoggedInARaidAndPutsTheCasterInItsCastingState) {
    struct Case {
        int mode, side;
        int code;  // 0: nothing recorded
    };
    const Case cases[] = {
        {fort::LogicInfo::kModeRaid, Person::kAttacker, fort::FightCode::kAttackerSkill + 7},
        {fort::LogicInfo::kModeRaid, Person::kDefender, fort::FightCode::kDefenderSkill + 7},
        {fort::LogicInfo::kModeDefenceStage, Person::kAttacker, 0},
        {fort::LogicInfo::kModeHome, Person::kDefender, 0},
    };
    for (const Case& c : cases) {
        state().m_gameMode = c.mode;
        state().m_fightLog.setSnapshots({});
        Person* one = unit(30100, c.side, 20, 20);
        one->warIndex = 7;
        skills().useSkill(one, 1001701);
        EXPECT_EQ(one->state, Person::Skill);
        EXPECT_EQ(skills().queue().back().caster.get(), one);
        EXPECT_EQ(skills().queue().back().skillType, 10017);
        EXPECT_EQ(skills().queue().back().delayLeft, 500);
        ASSERT_EQ(state().m_fightLog.commandCount(), c.code ? 1 : 0) << c.mode << " " << c.side;
        if (c.code) {
            const fort::FightRecord& command = state().m_fightLog.record(state().m_fightLog.recordCount() - 1);
            EXPECT_EQ(command.code, c.code);
            EXPECT_EQ(command.a, 1001701);
        }
    }
    skills().clearQueue();
}

TEST_F(SkillCasting, ADeathSkillRunsAtOnceUnloggedWhateverItsDelay) {
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    state().m_fightLog.setSnapshots({});
    Person* enemy = unit(10101, Person::kDefender, 45, 40);
    skills().useSkill(caster, 1001200);
    EXPECT_EQ(enemy->getHP(), 500 - 300);
    EXPECT_TRUE(skills().queue().empty());
    EXPECT_EQ(state().m_fightLog.commandCount(), 0);
    EXPECT_EQ(caster->state, Person::Normal);
}

TEST_F(SkillCasting, AnUnknownSkillDoesNothing) {
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    state().m_fightLog.setSnapshots({});
    skills().useSkill(caster, 1009999);
    skills().useSkill(nullptr, 1001700);
    EXPECT_TRUE(skills().queue().empty());
    EXPECT_EQ(caster->state, Person::Normal);
    EXPECT_EQ(state().m_fightLog.commandCount(), 0);
}

// Casts of units that have left the map, or are gone, are dropped unrun; a
// hero that died in the meantime still delivers its effect.
TEST_F(SkillCasting, CastsOfCastersThatLeftOrWentAreDroppedUnrun) {
    Person* enemy = unit(10101, Person::kDefender, 44, 40);
    skillRows(std::string(kRows) + "1000500,x,,0,0,0,,0,0,,0,0,1000,50,0,0,100\n");

    Person* released = unit(30100, Person::kAttacker, 42, 40);
    skills().useSkill(released, 1000500);
    released->releaseFromScene();

    engine::RefPtr<Person> doomed = m_units.newPerson(30100, &scene(), Person::kAttacker);
    doomed->init(30100, 43, 40, Person::Normal, 0, 0, 0);
    skills().useSkill(doomed.get(), 1000500);
    doomed.reset();  // never listed, now destroyed

    Person* dying = unit(30100, Person::kAttacker, 41, 40);
    skills().useSkill(dying, 1000500);
    dying->setHP(0);

    ASSERT_EQ(skills().queue().size(), 3u);
    skills().onIdle(100);
    EXPECT_TRUE(skills().queue().empty());
    EXPECT_EQ(enemy->getHP(), 500 - 50);  // once: the dead hero's
}

TEST_F(SkillCasting, TalentsComeFromTheirRowsAndUnknownOnesAreRefused) {
    skills().addTalent(caster, 2000100);
    EXPECT_EQ(caster->talent(Slot::DamageAdd).value, 20);
    caster->setHP(500);
    skills().addTalent(caster, 2000200);  // maximum hit points: refilled to the new maximum
    EXPECT_EQ(caster->talent(Slot::MaxHpAdd).value, 100);
    EXPECT_EQ(caster->getHP(), 1100);

    testing_support::LogCapture log;
    skills().addTalent(caster, 2000300);
    EXPECT_TRUE(log.contains("talent 2000300 is not in heroskill.csv")) << log.text();
    skills().addTalent(caster, 2000900);  // slot 25
    EXPECT_TRUE(log.contains("25")) << log.text();
    for (int slot = 0; slot < Slot::kCount; ++slot) {
        EXPECT_EQ(caster->talent(slot).value, slot == Slot::DamageAdd ? 20 : slot == Slot::MaxHpAdd ? 100 : 0);
    }
}

TEST_F(SkillCasting, ANegativeDelayIsReadAsNoDelay) {
    testing_support::LogCapture log;
    skillRows("1001700,背水一战,,0,0,0,,0,0,,0,0,25000,1,0,6000,-400\n");
    EXPECT_TRUE(log.contains("delay -400")) << log.text();
    skills().useSkill(caster, 1001700);
    EXPECT_EQ(skills().queue().back().delayLeft, 0);
    EXPECT_EQ(stepsUntilRage({16}), 1);
}

}  // namespace

namespace {

// The cast animation plays on the caster's effect node att_layer: the row's
// name, or with att_type 2 the name and the drawn direction; another type none.
// The effect animation loops on a unit for the buff's time, and a second
// cast lengthens the one already there.
class SkillAnimations : public skill_test::SkillTest {
protected:
    SkillAnimations() {
        const std::string effects =
            "name,type,str_param1,str_param2,int_param1,int_param2,int_param3,int_param4,int_param5,int_param6,"
            "int_param7\ncast,normal,cast,,1,100,100,,,,\ncast0,normal,cast,,1,100,100,,,,\n"
            "cast1,normal,cast,,1,100,100,,,,\nglow,normal,cast,,1,100,100,,,,\n";
        effectsTable().reloadFromMem(effects.data(), effects.size());
        caster = unit(30100, Person::kAttacker, 40, 40);
    }
    ~SkillAnimations() override { effectsTable().cleanup(); }
    static lumen::AniObjMgr& effectsTable() { return lumen::AniObjMgr::getSingleton(); }
    const lumen::AniObj* on(int layer, const char* name) const {
        return effectsTable().findAniObj(caster->getEffectNode(layer), name);
    }
    Person* caster = nullptr;
};

TEST_F(SkillAnimations, TheCastAnimationFollowsItsType) {
    skillRows("1001700,a,,0,0,0,cast,2,0,,0,0,1000,1,0,100,0\n"
              "1001701,b,,0,0,0,cast,1,2,,0,0,1000,1,0,100,0\n"
              "1001702,c,,0,0,0,cast,0,1,,0,0,1000,1,0,100,0\n");
    ASSERT_NE(caster->getEffectNode(2), nullptr);
    skills().useSkill(caster, 1001700);
    EXPECT_NE(on(2, "cast"), nullptr);
    skills().useSkill(caster, 1001701);
    const std::string directional = "cast" + std::to_string(caster->countDirIndex(caster->direction));
    EXPECT_NE(on(1, directional.c_str()), nullptr);
    skills().useSkill(caster, 1001702);  // att_type 1: none; the cast still queues
    EXPECT_EQ(on(0, "cast"), nullptr);
    EXPECT_EQ(skills().queue().size(), 3u);
}

TEST_F(SkillAnimations, ALoopedEffectLastsTheBuffsTimeAndASecondCastLengthensIt) {
    skillRows("1001700,rage,,0,0,0,,0,0,glow,1,1,1000,1,0,3000,0\n");
    skills().useSkill(caster, 1001700);
    skills().onIdle(16);
    const lumen::AniObj* glow = on(1, "glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isLoop());
    EXPECT_FLOAT_EQ(glow->timeLimit(), 3.0f);
    skills().useSkill(caster, 1001700);
    skills().onIdle(16);
    EXPECT_EQ(on(1, "glow"), glow);
    EXPECT_FLOAT_EQ(glow->timeLimit(), 6.0f);
}

}  // namespace
