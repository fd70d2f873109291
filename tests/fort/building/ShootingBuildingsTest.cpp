// The shooting buildings on a small field: when each fires, at whom, how
// hard, with what shot; the cannon's turning; the manned tower's guards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DefenceFixture.h"
#include "fort/building/Building_Attack.h"
#include "fort/building/Building_Cannon.h"
#include "fort/building/Building_Mortar.h"
#include "fort/building/Building_Tower.h"
#include "fort/building/CannonAim.h"
#include "fort/object/BuffSlots.h"
#include "fort/object/SceneGrid.h"
#include "fort/util/PlainRand.h"

namespace {

using defence_test::DefenceTest;
using fort::Building_Attack;
using fort::Person;

// Every defence here stands at (40, 40), 2 x 2 tiles: its centre is (38, 38).
constexpr int kX = 40;
constexpr int kY = 40;
constexpr int kCentre = 38;

class ShootingBuildings : public DefenceTest {
protected:
    // The steps (from 1) in which shots left, over n steps of 16 ms.
    std::vector<int> shotSteps(fort::Building& building, int n) {
        std::vector<int> at;
        for (int step = 1; step <= n; ++step) {
            const std::size_t before = defence.launches.size();
            steps(building, 1);
            if (defence.launches.size() > before) {
                at.push_back(step);
            }
        }
        return at;
    }
};

TEST_F(ShootingBuildings, TheFirstShotLeavesOnAcquisitionThenEveryIntervalInWholeSteps) {
    struct Case {
        int id;
        std::vector<int> shots;  // over 130 steps of 16 ms
    };
    const Case cases[] = {
        // 1000 ms: the timer reaches it in the 64th step after a shot (1008 ms).
        {10601, {1, 64, 127}},
        // 1500 ms: 94 steps (1504 ms).
        {10401, {1, 95}},
    };
    for (const Case& c : cases) {
        Building_Attack& tower = defend<Building_Attack>(c.id, kX, kY);
        defence.walkIn(10101, kCentre + 10, kCentre);
        EXPECT_EQ(shotSteps(tower, 130), c.shots) << c.id;
        defence.attackers.clear();
        defence.launches.clear();
    }
}

TEST_F(ShootingBuildings, AUnitIsAcquiredWithinTheBandAndKeptUntilItLeavesIt) {
    struct Case {
        int id;
        int offset;  // cells from the centre along x
        bool acquired;
    };
    const Case cases[] = {
        {10601, 22, true},  // twice the reach of 11
        {10601, 23, false},
        {10601, 0, true},   // no minimum
        {10401, 5, false},  // closer than the minimum of 2 + 4
        {10401, 6, true},
        {10401, 26, true},  // twice 2 + 11
        {10401, 27, false},
    };
    for (const Case& c : cases) {
        Building_Attack& tower = defend<Building_Attack>(c.id, kX, kY);
        Person* unit = defence.walkIn(10101, kCentre + c.offset, kCentre);
        steps(tower, 1);
        EXPECT_EQ(tower.getTarget() == unit, c.acquired) << c.id << " at " << c.offset;
        defence.attackers.clear();
    }
    // Walking out of the band drops the target; another in range is taken in the same step.
    Building_Attack& tower = defend<Building_Attack>(10601, kX, kY);
    Person* first = defence.walkIn(10101, kCentre + 20, kCentre);
    Person* second = defence.walkIn(10101, kCentre, kCentre + 21);
    steps(tower, 1);
    ASSERT_EQ(tower.getTarget(), first);
    first->setLogicPos(kCentre + 23, kCentre);
    steps(tower, 1);
    EXPECT_EQ(tower.getTarget(), second);
}

TEST_F(ShootingBuildings, ATargetThatDiesHidesOrIsGoneIsDroppedAtTheNextStep) {
    Building_Attack& tower = defend<Building_Attack>(10601, kX, kY);
    Person* unit = defence.walkIn(10101, kCentre + 5, kCentre);
    steps(tower, 1);
    ASSERT_EQ(tower.getTarget(), unit);
    unit->addBuff(fort::Slot::Hidden, 1, 1000);
    steps(tower, 1);
    EXPECT_EQ(tower.getTarget(), nullptr);
    defence.attackers.clear();  // the unit is destroyed
    EXPECT_EQ(tower.target.get(), nullptr);
}

TEST_F(ShootingBuildings, EachShotCarriesItsDamageFromItsLaunchPoint) {
    Building_Attack& arrows = defend<Building_Attack>(10601, kX, kY);
    defence.walkIn(10101, kCentre + 10, kCentre);
    steps(arrows, 1);
    ASSERT_EQ(defence.launches.size(), 1u);
    const defence_test::Launch arrow = defence.launches[0];
    const engine::Vec2 aim = arrows.getAttackPos();
    EXPECT_EQ(arrow.shot.name, "jian02");
    EXPECT_EQ(arrow.shot.speed, 2000);
    EXPECT_FALSE(arrow.shot.splash);
    EXPECT_EQ(arrow.shot.damage, 100);  // 100 a second, every 1000 ms
    EXPECT_EQ(arrow.x, static_cast<int>(aim.x));
    EXPECT_EQ(arrow.y, static_cast<int>(aim.y));
    EXPECT_EQ(sounds(), std::vector<std::string>{"atk002.mp3"});

    defence.attackers.clear();
    defence.launches.clear();
    defence.takeCalls();
    Building_Attack& splash = defend<Building_Attack>(10401, kX + 10, kY);
    defence.walkIn(10101, kCentre + 20, kCentre);
    steps(splash, 1);
    ASSERT_EQ(defence.launches.size(), 1u);
    const defence_test::Launch shell = defence.launches[0];
    const engine::Vec2 from = splash.getAttackPos() + engine::Vec2(-20, 30);
    EXPECT_EQ(shell.shot.name, "bomb005_");
    EXPECT_EQ(shell.shot.frames, 6);
    EXPECT_TRUE(shell.shot.splash);
    EXPECT_EQ(shell.shot.splashRadius, 1.5f);
    EXPECT_EQ(shell.shot.splashSide, 0);
    EXPECT_EQ(shell.shot.speed, 500);
    EXPECT_EQ(shell.shot.boomName, "boom001");
    EXPECT_EQ(shell.shot.hitSound, "boom.mp3");
    EXPECT_EQ(shell.shot.damage, 150);  // 100 a second, every 1500 ms
    EXPECT_EQ(shell.x, static_cast<int>(from.x));
    EXPECT_EQ(shell.y, static_cast<int>(from.y));
    EXPECT_EQ(defence.takeCalls(), std::vector<std::string>{"addCannonSmoke " + std::to_string(shell.x) + " " +
                                                            std::to_string(shell.y)});
}

TEST_F(ShootingBuildings, StunnedDestroyedBuiltOrOutsideBattlesItHoldsFire) {
    Building_Attack& tower = defend<Building_Attack>(10601, kX, kY);
    Person* unit = defence.walkIn(10101, kCentre + 5, kCentre);
    steps(tower, 1);
    ASSERT_EQ(defence.launches.size(), 1u);
    // Stunned: neither searching nor counting; the target stays.
    tower.addBuff(fort::Slot::Coma, 1, 5000);
    const int gathered = tower.attackMs;
    steps(tower, 100);
    EXPECT_EQ(tower.attackMs, gathered);
    EXPECT_EQ(tower.getTarget(), unit);
    EXPECT_EQ(defence.launches.size(), 1u);
    tower.clearAllBuff();
    // Under an upgrade its record is not working: no target.
    tower.record->state = 1;
    steps(tower, 1);
    EXPECT_EQ(tower.getTarget(), nullptr);
    tower.record->state = 2;
    state().m_gameMode = fort::LogicInfo::kModeHome;
    steps(tower, 100);
    EXPECT_EQ(tower.getTarget(), nullptr);
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    tower.chgHP(-tower.getHP(), false, true);
    steps(tower, 100);
    EXPECT_EQ(tower.getTarget(), nullptr);
    EXPECT_EQ(defence.launches.size(), 1u);
}

TEST_F(ShootingBuildings, AnAirDefenceNeverShootsAtGroundUnits) {
    Building_Attack& air = defend<Building_Attack>(10602, kX, kY);
    defence.walkIn(10101, kCentre + 5, kCentre);
    steps(air, 100);
    EXPECT_TRUE(defence.launches.empty());
    Person* flier = defence.walkIn(10601, kCentre + 8, kCentre);
    ASSERT_TRUE(flier->isFlying());
    steps(air, 1);
    EXPECT_EQ(air.getTarget(), flier);
    EXPECT_EQ(defence.launches.size(), 1u);
}

TEST_F(ShootingBuildings, AnotherTypeOfShootingBuildingOnlySounds) {
    Building_Attack& mute = defend<Building_Attack>(10501, kX, kY);
    defence.walkIn(10101, kCentre + 5, kCentre);
    steps(mute, 100);  // 800 ms: steps 1, 51
    EXPECT_TRUE(defence.launches.empty());
    EXPECT_EQ(sounds(), (std::vector<std::string>{"atk002.mp3", "atk002.mp3"}));
}

TEST_F(ShootingBuildings, RangeCirclesShowWhileSelected) {
    Building_Attack& splash = defend<Building_Attack>(10401, kX, kY);
    Building_Attack& arrows = defend<Building_Attack>(10601, kX + 10, kY);
    EXPECT_FALSE(arrows.getArea() && arrows.getArea()->isVisible());
    splash.chgSelMode(true);
    ASSERT_NE(splash.getArea(), nullptr);
    ASSERT_NE(splash.getMinArea(), nullptr);
    EXPECT_TRUE(splash.getArea()->isVisible());
    EXPECT_TRUE(splash.getMinArea()->isVisible());
    EXPECT_FLOAT_EQ(splash.getArea()->scale(), 1100 * 4 / 500.0f);
    EXPECT_FLOAT_EQ(splash.getMinArea()->scale(), 400 * 4 / 500.0f);
    EXPECT_EQ(arrows.getMinArea(), nullptr);  // no minimum, no red circle
    splash.chgSelMode(false);
    EXPECT_FALSE(splash.getArea()->isVisible());
}

// ----- the cannon -----------------------------------------------------------

TEST_F(ShootingBuildings, TheCannonTurnsToItsTargetRecoilsAndFiresFromTheMuzzle) {
    struct Case {
        int dx, dy;  // the unit's cell from the cannon's centre
        int dir;
        bool mirrored;
        const char* resting;  // the frame of the direction's image set: set x 3 + 1
    };
    const Case cases[] = {
        {-5, 5, 6, false, "cannon_2_10"},  // straight right on the screen
        {-5, -5, 3, false, "cannon_2_1"},  // straight up
        {5, -5, 0, true, "cannon_2_10"},   // straight left: image set 3 mirrored
        {5, 5, 9, false, "cannon_2_19"},   // straight down
    };
    for (const Case& c : cases) {
        fort::Building_Cannon& cannon = defend<fort::Building_Cannon>(10101, kX, kY);
        defence.walkIn(10101, kCentre + c.dx, kCentre + c.dy);
        steps(cannon, 1);
        ASSERT_EQ(defence.launches.size(), 1u) << c.dx << "," << c.dy;
        EXPECT_EQ(cannon.getDir(), c.dir);
        EXPECT_EQ(cannon.getBarrel()->isFlipX(), c.mirrored);
        const defence_test::Launch ball = defence.launches[0];
        engine::Vec2 p;
        cannon.countSceneBuildingPt(p, kX, kY);
        const engine::Vec2 muzzle = fort::cannon_aim::muzzleOffset(c.dir);
        EXPECT_EQ(ball.x, static_cast<int>(p.x + 180 / 2 + muzzle.x));
        EXPECT_EQ(ball.y, static_cast<int>(p.y + 180 + muzzle.y));
        EXPECT_EQ(ball.shot.name, "bomb001");
        EXPECT_TRUE(ball.shot.forceStraight);
        EXPECT_EQ(ball.shot.startDelay, 0.5f);
        EXPECT_EQ(ball.shot.damage, 6);  // 8 a second every 800 ms, truncated
        // The recoil: 5 frames of 0.08 s, then it rests on the set's resting frame.
        steps(cannon, 25);
        EXPECT_TRUE(cannon.getBarrel()->isFrameDisplayed(frame(c.resting))) << c.dir;
        defence.attackers.clear();
        defence.launches.clear();
    }
    EXPECT_EQ(sounds().back(), "atk003.mp3");
}

TEST_F(ShootingBuildings, OutsideBattlesTheCannonTurnsIdlyFromItsFirstStep) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    fort::PlainRand::shared().restart(5);
    fort::Building_Cannon& cannon = defend<fort::Building_Cannon>(10101, kX, kY);
    const int facing = cannon.getDir();
    EXPECT_GE(facing, 0);
    EXPECT_LT(facing, 8);  // a new cannon faces one of the directions 0 to 7
    steps(cannon, 1);
    const int turn = fort::cannon_aim::turned(cannon.getDir(), -facing);
    EXPECT_TRUE(turn == 1 || turn == 11) << "one step either way, not " << turn;
    EXPECT_GE(cannon.idleTurnMs, 1000);
    EXPECT_LT(cannon.idleTurnMs, 6000);
    const int turned = cannon.getDir();
    steps(cannon, (cannon.idleTurnMs - 1) / 16);
    EXPECT_EQ(cannon.getDir(), turned);
}

TEST_F(ShootingBuildings, TheHeroHunterSwitchesToAHeroAndHitsItFourTimesAsHard) {
    fort::Building_Cannon& hunter = defend<fort::Building_Cannon>(10901, kX, kY);
    Person* soldier = defence.walkIn(10101, kCentre + 4, kCentre);
    steps(hunter, 1);
    ASSERT_EQ(hunter.getTarget(), soldier);
    EXPECT_EQ(defence.launches.back().shot.damage, 160);  // 80 a second, every 2000 ms
    EXPECT_EQ(defence.launches.back().shot.name, "bomb006");
    Person* hero = defence.walkIn(30100, kCentre + 15, kCentre);
    steps(hunter, 1);
    EXPECT_EQ(hunter.getTarget(), hero);
    steps(hunter, 125);  // the next shot, at 2000 ms
    EXPECT_EQ(defence.launches.back().target, hero);
    EXPECT_EQ(defence.launches.back().shot.damage, 640);
    steps(hunter, 10);
    EXPECT_EQ(hunter.getTarget(), hero);  // it does not switch back
}

// ----- the mortar -----------------------------------------------------------

TEST_F(ShootingBuildings, TheMortarLobsSlowerShellsAndOnlyItsBarrelShakes) {
    // Width 6: centre (37, 37); reach 3 + 11, minimum 3 + 4.
    fort::Building_Mortar& mortar = defend<fort::Building_Mortar>(10402, kX, kY);
    defence.walkIn(10101, 37 + 10, 37);
    steps(mortar, 1);
    ASSERT_EQ(defence.launches.size(), 1u);
    const fort::ProjectileShot& shell = defence.launches[0].shot;
    EXPECT_EQ(shell.speed, 300);
    EXPECT_TRUE(shell.hitSound.empty());
    EXPECT_TRUE(shell.splash);
    EXPECT_EQ(shell.damage, 50);  // 10 a second, every 5000 ms
    EXPECT_TRUE(defence.takeCalls().empty());  // no smoke
    EXPECT_TRUE(mortar.getBarrel()->isFrameDisplayed(frame("mortar_3_0")));
    steps(mortar, 10);  // 0.16 s into the barrel's 5 frames of 0.08 s: the third (frame 1)
    EXPECT_TRUE(mortar.getBarrel()->isFrameDisplayed(frame("mortar_3_1")));

    const engine::Vec2 bodyAt = mortar.getBody()->position();
    const engine::Vec2 barrelAt = mortar.getBarrel()->position();
    mortar.setBeAttackMode();
    steps(mortar, 3);
    EXPECT_EQ(mortar.getBody()->position(), bodyAt);
    EXPECT_NE(mortar.getBarrel()->position(), barrelAt);
}

// ----- the manned tower -----------------------------------------------------

TEST_F(ShootingBuildings, AMannedTowerPostsItsGuardsAndHandsThemItsTarget) {
    fort::Building_Tower& tower = defend<fort::Building_Tower>(10201, kX, kY);
    const std::vector<Person*> guards = tower.guards();
    ASSERT_EQ(guards.size(), 3u);
    const float offsets[][2] = {{0, 190}, {-40, 170}, {40, 170}};
    for (std::size_t i = 0; i < guards.size(); ++i) {
        EXPECT_EQ(guards[i]->towerDamage, 33);  // 100 shared by 3
        EXPECT_EQ(guards[i]->towerOffset, engine::Vec2(offsets[i][0], offsets[i][1]));
        EXPECT_EQ(guards[i]->placement, Person::OnTower);
        EXPECT_EQ(guards[i]->getLogicX(), kX);
    }
    Person* unit = defence.walkIn(10101, kCentre + 6, kCentre);
    steps(tower, 1);
    EXPECT_EQ(tower.getTarget(), unit);
    for (Person* guard : guards) {
        EXPECT_EQ(guard->target.get(), unit);
    }
    EXPECT_TRUE(defence.launches.empty());  // the tower never fires itself
    // A guard that chose another target keeps it while the tower keeps its own.
    Person* other = defence.walkIn(10101, kCentre + 7, kCentre);
    guards[0]->target = other;
    steps(tower, 5);
    EXPECT_EQ(guards[0]->target.get(), other);

    tower.onBuilding(true);  // the fence goes up: the guards hide
    EXPECT_FALSE(guards[1]->isVisible());
    tower.onBuilding(false);
    tower.setLogicPos(kX + 4, kY + 2);  // moved in the own base: the guards go along
    EXPECT_EQ(guards[2]->getLogicX(), kX + 4);
    EXPECT_EQ(guards[2]->getLogicY(), kY + 2);

    defence.takeCalls();
    tower.chgHP(-tower.getHP(), false, true);  // destroyed: every guard dies with it
    tower.setLogicPos(kX + 4, kY + 2);
    const std::vector<std::string> calls = defence.takeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "killPerson 10201"), 3);
    EXPECT_TRUE(tower.guards().empty());
}

}  // namespace
