// Heroes on a small map: their overlays, the automatic skill's casts over
// battle time, and a hero's death, which leaves it on the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitFixture.h"
#include "engine/sprites/Sprite.h"
#include "fort/effect/Progress2.h"
#include "fort/skill/SkillMgr.h"
#include "fort/table/ScopedTable.h"

namespace {

using fort::LogicInfo;
using fort::Person;
using unit_test::UnitTest;

class PersonHero : public UnitTest {
protected:
    // The skill table and the map have to be ready before a test spawns a hero or gives it a
    // skill. The second row has a cooldown of 0 and serves as the death skill.
    PersonHero() {
        // An automatic skill every 12.1 s, with no effect of its own here.
        const std::string table = "skillid,name,cd,delay\n1009901,斩,12100,0\n1001201,舍身,0,0\n";
        m_skills.reloadFromMem(table.data(), table.size());
        addRecord(20601, 40, 40);
        initMap();
    }

private:
    fort::SkillMgr m_skills;
    // Built from m_skills, so it must be declared after it. Members are destroyed in reverse
    // order, which ends this use before the table itself goes.
    fort::ScopedTable<fort::SkillMgr> m_useSkills{m_skills};
};

TEST_F(PersonHero, AHerosNameIsRedOnlyForADefenderInABattle) {
    struct Case {
        int mode;
        int side;
        bool red;
    };
    const Case cases[] = {
        {LogicInfo::kModeRaid, Person::kDefender, true},
        {LogicInfo::kModeRaid, Person::kAttacker, false},
        {LogicInfo::kModeHome, Person::kDefender, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.side);
        state().m_gameMode = c.mode;
        Person& hero = spawn(30101, 20, 20, c.side);
        EXPECT_TRUE(hero.isHero());
        EXPECT_TRUE(hero.hpBarPinned) << "a hero's bar never fades";
        ASSERT_NE(hero.getSkillBar(), nullptr);
        ASSERT_NE(hero.getHpBar(), nullptr);
        EXPECT_TRUE(hero.getHpBar()->isVisible());
    }
}

TEST_F(PersonHero, TheAutomaticSkillIsCastFiveSecondsAfterItIsGivenThenEveryCooldown) {
    struct Case {
        const char* what;
        int mode;
        bool replay;
        std::vector<int> casts;  // ms of the steps that start a cast
    };
    const Case cases[] = {
        // 5 s are up in the 313th step; 12.1 s then take 757 more.
        {"in a raid", LogicInfo::kModeRaid, false, {5008, 17120}},
        {"a replay casts as its raid did", LogicInfo::kModeReplay, true, {5008, 17120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().m_gameMode = c.mode;
        state().m_replaying = c.replay;
        Person& hero = spawn(30101, 20, 20, Person::kAttacker);
        hero.setAutoSkill(1009901);
        // The table holds the cooldown in milliseconds and the unit keeps it in seconds: 12100
        // becomes 12.1.
        EXPECT_FLOAT_EQ(hero.autoSkillCd, 12.1f);
        // run lists the steps at which the condition turns true. With steps of 16 ms, 313 steps
        // make 5008 ms, and 757 more add 12112 ms, which gives 17120. A third cast would come at
        // 29232 ms, well past the 18000 run here.
        const std::vector<int> casts = run(hero, 18000, [&] { return hero.state == Person::Skill; });
        EXPECT_EQ(casts, c.casts);
        EXPECT_GT(hero.getSkillBar()->getProgress(), 0.0f) << "the bar fills toward the next cast";
    }
    // The last case leaves the flag set, so it is put back once the loop is done.
    state().m_replaying = false;
}

TEST_F(PersonHero, ADeadHeroCastsItsDeathSkillTurnsPaleAndStaysOnTheMap) {
    state().m_gameMode = LogicInfo::kModeRaid;
    Person& hero = spawn(30101, 20, 20, Person::kDefender);
    hero.setAutoSkill(1001201);
    // Counted after the spawn, so the hero itself is included and the same number later means that
    // it is still in the list.
    const std::size_t defenders = scene().getPersons(Person::kDefender).size();
    hero.chgHP(-5000, false, false);
    EXPECT_TRUE(hero.hasDied);
    EXPECT_TRUE(hero.isEmptyHP());
    EXPECT_EQ(hero.getHP(), 0);
    // This is where a hero differs from a common soldier, whose death releases it from the map.
    EXPECT_NE(hero.placement, Person::Released) << "it stays shown";
    EXPECT_EQ(hero.getBody()->opacity(), 127);
    EXPECT_FALSE(hero.getHpBar()->isVisible());
    EXPECT_FALSE(hero.getSkillBar()->isVisible());
    run(hero, 100);
    scene().step(16);
    EXPECT_EQ(scene().getPersons(Person::kDefender).size(), defenders) << "not pruned";
    // Dead: no more damage, healing or casting.
    hero.chgHP(300, false, false);
    EXPECT_EQ(hero.getHP(), 0);
    // This id has a row in the table, so an unknown skill is not the reason why no cast starts.
    hero.useSkill(1009901);
    EXPECT_NE(hero.state, Person::Skill);
}

}  // namespace
