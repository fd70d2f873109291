// The hero tower: when it lets its hero out, and how it heals it at home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefenceFixture.h"
#include "fort/battle/FightCodes.h"
#include "fort/building/Building_HeroTower.h"

namespace {

using defence_test::DefenceTest;
using fort::Building_HeroTower;
using fort::Person;

constexpr int kX = 40;
constexpr int kY = 40;

class HeroTower : public DefenceTest {
protected:
    // A tower at (40, 40) with a stationed hero of 1000 hit points.
    Building_HeroTower& towerWithHero() {
        Building_HeroTower& tower = defend<Building_HeroTower>(30701, kX, kY);
        engine::RefPtr<Person> hero = m_units.newPerson(30100, nullptr, Person::kDefender);
        // The hero stands at (38, 38), 2 cells below the tower's position on both axes. It has to
        // keep this offset when the tower is moved.
        hero->init(30100, kX - 2, kY - 2, Person::Normal, 0, 0, 0);
        hero->placement = Person::AtHome;
        hero->homeBuilding = &tower;
        // The list's reference outlives the local one. The tower does not keep its hero alive, so
        // without this entry the pointers that tests take from getHero would dangle.
        defence.defenders.push_back(hero);
        tower.setHero(hero.get());
        return tower;
    }
    // Picks the sent requests that contain ctrl=13 and drops everything before &bagid, so a test
    // compares only the parameters from there on. A matching request without &bagid would make
    // substr throw.
    std::vector<std::string> heroRequests() const {
        std::vector<std::string> found;
        for (const std::string& request : sent()) {
            if (request.find("ctrl=13") != std::string::npos) {
                found.push_back(request.substr(request.find("&bagid")));
            }
        }
        return found;
    }
};

TEST_F(HeroTower, TheHeroLeavesWhenAnAttackerComesWithinTwentyCells) {
    struct Case {
        int dx, dy;
        bool leaves;
    };
    // The limit is the straight-line distance and includes 20 itself: 12 and 16 give the root of
    // 400, exactly 20, while 1 and 20 give the root of 401 and are too far. 14 and 14 make about
    // 19.8, 15 and 14 about 20.5.
    const Case cases[] = {{12, 16, true}, {0, 20, true}, {1, 20, false}, {14, 14, true}, {15, 14, false}};
    for (const Case& c : cases) {
        Building_HeroTower& tower = towerWithHero();
        // Fetched before the step, because getHero returns null once the hero is out.
        Person* hero = tower.getHero();
        defence.walkIn(10101, kX + c.dx, kY + c.dy);
        steps(tower, 1);
        EXPECT_EQ(tower.getHero() == nullptr, c.leaves) << c.dx << "," << c.dy;
        if (c.leaves) {
            EXPECT_EQ(hero->getLogicX(), kX);  // out on the tower's corner
            EXPECT_EQ(hero->formerHome.get(), &tower);
            EXPECT_EQ(hero->homeBuilding.get(), nullptr);
        }
        // An attacker left over from this round could draw out the next round's hero, even where
        // that case expects it to stay.
        defence.attackers.clear();
    }
}

TEST_F(HeroTower, AReleaseIsLoggedInARaidOnlyAndNeverHappensInAReplay) {
    struct Case {
        int mode;
        bool replaying;
        bool leaves;
        int commands;
    };
    // The middle case separates the two effects: the hero leaves but no command is logged. In the
    // replay neither happens, although the attacker stands only 3 cells away.
    const Case cases[] = {
        {fort::LogicInfo::kModeRaid, false, true, 1},
        {fort::LogicInfo::kModeDefenceStage, false, true, 0},
        {fort::LogicInfo::kModeReplay, true, false, 0},
    };
    for (const Case& c : cases) {
        state().m_gameMode = c.mode;
        state().m_replaying = c.replaying;
        // The log must start empty in each round, since the raid leaves one command behind and the
        // next case expects none.
        state().m_fightLog.setSnapshots({});
        Building_HeroTower& tower = towerWithHero();
        tower.sceneIndex = 12;
        defence.walkIn(10101, kX + 3, kY);
        steps(tower, 1);
        EXPECT_EQ(tower.getHero() == nullptr, c.leaves) << c.mode;
        ASSERT_EQ(state().m_fightLog.commandCount(), c.commands) << c.mode;
        if (c.commands) {
            const fort::FightRecord& out = state().m_fightLog.record(0);
            // The tower's sceneIndex is added to the base code, so the 12 set above shows which
            // building let its hero out.
            EXPECT_EQ(out.code, fort::FightCode::kOutBuilding + 12);
            EXPECT_EQ(out.a, 0);
            EXPECT_EQ(out.b, 0);
        }
        defence.attackers.clear();
    }
    state().m_replaying = false;
}

TEST_F(HeroTower, AHeroThatLeftTheMapIsForgottenWithoutARecord) {
    Building_HeroTower& tower = towerWithHero();
    // The hero leaves the scene first, so outHero finds one that can no longer be let out. It must
    // still clear the tower's pointer.
    tower.getHero()->releaseFromScene();
    state().m_fightLog.setSnapshots({});
    tower.outHero();
    EXPECT_EQ(tower.getHero(), nullptr);
    EXPECT_EQ(state().m_fightLog.commandCount(), 0);
    defence.defenders.clear();  // the scene lets go of it: the tower held it only weakly
}

TEST_F(HeroTower, AtHomeTheHeroHealsOneStepForEveryFullSecondAndMore) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    Building_HeroTower& tower = towerWithHero();
    Person* hero = tower.getHero();
    // Starting at step 30 of 60 gives 1000 x 30 / 60 = 500 hit points at once and leaves 60 - 30 =
    // 30 seconds to go.
    tower.setRecoverHPInfo(77, 30, 60);
    EXPECT_EQ(hero->getHP(), 500);
    EXPECT_EQ(tower.totalSecs, 60);
    EXPECT_EQ(tower.remainSecs, 30);
    EXPECT_TRUE(tower.isRecovering());
    // 62 steps make 992 ms: nothing; 63 make 1008 ms: a step, 8 ms carried.
    steps(tower, 62);
    EXPECT_EQ(hero->getHP(), 500);
    steps(tower, 1);
    EXPECT_EQ(hero->getHP(), 516);  // 1000 x 31 / 60
    EXPECT_EQ(tower.remainSecs, 29);
    EXPECT_EQ(tower.recoverMs, 8);
    // Each round of 63 steps adds 1008 ms and carries 8 ms more than the one before. Over all 30
    // rounds that is only 240 ms, too little for an extra step, so every round makes exactly one.
    for (int step = 32; step <= 60; ++step) {
        steps(tower, 63);
    }
    EXPECT_EQ(hero->getHP(), 1000);
    EXPECT_EQ(tower.recoverStep, 60);
    EXPECT_EQ(tower.remainSecs, 0);
    EXPECT_FALSE(tower.isRecovering());
    // Thirty steps of healing lead to a single request, not one for each step.
    EXPECT_EQ(heroRequests(), std::vector<std::string>{"&bagid=77&cd=0&fullhp=1000"});
}

TEST_F(HeroTower, ATickThatBringsTheClockToExactlyOneSecondMakesNoStep) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    Building_HeroTower& tower = towerWithHero();
    tower.setRecoverHPInfo(77, 0, 10);
    EXPECT_EQ(tower.getHero()->getHP(), 0);
    // The clock has to pass 1000 ms, not just reach it. The extra millisecond below makes 1001 and
    // brings the first step, 1000 x 1 / 10 = 100 hit points.
    tower.onProc(1000);
    EXPECT_EQ(tower.recoverStep, 0);
    tower.onProc(1);
    EXPECT_EQ(tower.recoverStep, 1);
    EXPECT_EQ(tower.getHero()->getHP(), 100);
}

TEST_F(HeroTower, NoRecoveryOrAFinishedOneGivesTheHeroItsFullHitPoints) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    // A total of 0 stands for no recovery and must not be divided by. The 5 hit points set first
    // prove that the call itself fills the hero up.
    for (const auto& [step, total] : std::vector<std::pair<int, int>>{{0, 0}, {60, 60}}) {
        Building_HeroTower& tower = towerWithHero();
        tower.getHero()->setHP(5);
        tower.setRecoverHPInfo(77, step, total);
        EXPECT_EQ(tower.getHero()->getHP(), 1000);
        EXPECT_EQ(tower.remainSecs, 0);
        EXPECT_FALSE(tower.isRecovering());
    }
}

TEST_F(HeroTower, InTheOwnBaseItsCircleShowsWhileSelectedAndItsHeroFollowsAMove) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    Building_HeroTower& tower = towerWithHero();
    ASSERT_NE(tower.getArea(), nullptr);
    EXPECT_FALSE(tower.getArea()->isVisible());
    EXPECT_FLOAT_EQ(tower.getArea()->scale(), 8.0f);  // range 1000 x 4 / 500
    tower.chgSelMode(true);
    EXPECT_TRUE(tower.getArea()->isVisible());
    tower.chgSelMode(false);
    EXPECT_FALSE(tower.getArea()->isVisible());
    tower.setLogicPos(50, 46);
    EXPECT_EQ(tower.getHero()->getLogicX(), 48);  // the new centre
    EXPECT_EQ(tower.getHero()->getLogicY(), 44);

    // The mode is changed before the second tower is made, and that tower gets no circle at all
    // rather than a hidden one.
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    EXPECT_EQ(defend<Building_HeroTower>(30701, 20, 20).getArea(), nullptr);
}

}  // namespace
