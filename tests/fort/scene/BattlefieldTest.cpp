// A small battlefield in the real map scene: a shooting tower, a cannon, a
// mortar, a manned tower, both traps and a hero tower in a raid, and
// attackers the test walks in. The defences' steps and the scene's sweeps run in the
// tick's order, 16 ms at a time; what each hit does lands on the units.
#include <gtest/gtest.h>

#include <vector>

#include "../skill/SkillFixture.h"
#include "fort/building/Building_Attack.h"
#include "fort/building/Building_Cannon.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/building/Building_Mortar.h"
#include "fort/building/Building_Tower.h"
#include "fort/building/Building_Trap.h"

namespace {

using fort::Person;

class Battlefield : public skill_test::SkillTest {
protected:
    Battlefield() {
        const std::string units =
            "ID,Name,ResID,Hitpoints,Damage,AttackSpeed,AttackRange,Speed,IsFlying\n"
            "10601,flier,person106,500,40,1000,100,300,1\n"
            "10201,archer,person102,200,20,1000,500,300,0\n";
        m_units.reloadFromMem(units.data(), units.size());
        table_test::loadText(m_buildings, table_test::buildText({
            {{"ID", "10601"}, {"BuildingType", "7"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"ResName", "arrow1"}, {"AttackRange", "900"}, {"AttackSpeed", "1000"}, {"Damage", "100"},
             {"AirTargets", "1"}, {"GroundTargets", "1"}},
            {{"ID", "10102"}, {"BuildingType", "3"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"ResName", "cannon1"}, {"AttackRange", "900"}, {"AttackSpeed", "1000"}, {"Damage", "50"},
             {"GroundTargets", "1"}, {"cannonframenums", "3"}},
            {{"ID", "10401"}, {"BuildingType", "11"}, {"BuildingWidth", "3"}, {"Hitpoints", "800"},
             {"ResName", "mortar1"}, {"AttackRange", "1100"}, {"MinAttackRange", "400"}, {"AttackSpeed", "5000"},
             {"Damage", "24"}, {"GroundTargets", "1"}},
            {{"ID", "10201"}, {"BuildingType", "6"}, {"BuildingWidth", "2"}, {"Hitpoints", "800"},
             {"ResName", "archertower1"}, {"AttackRange", "1000"}, {"Damage", "60"}, {"AirTargets", "1"},
             {"GroundTargets", "1"}, {"soldierTower", "10201"}, {"soldierNumsTower", "2"}},
            {{"ID", "50102"}, {"BuildingType", "9"}, {"BuildingWidth", "1"}, {"Hitpoints", "1"}, {"ResName", "bomb1"},
             {"AttackRange", "100"}, {"Damage", "40"}, {"GroundTargets", "1"}},
            {{"ID", "50201"}, {"BuildingType", "9"}, {"BuildingWidth", "1"}, {"Hitpoints", "1"}, {"ResName", "spring1"},
             {"AttackRange", "100"}, {"GroundTargets", "1"}},
            {{"ID", "30701"}, {"BuildingType", "13"}, {"BuildingWidth", "2"}, {"Hitpoints", "1000"},
             {"ResName", "herotower1"}, {"AttackRange", "1000"}},
        }));
        initScene();
        state().m_gameMode = fort::LogicInfo::kModeRaid;
    }

    // A working defence of the scene at a tile.
    template <class Kind>
    Kind* defence(int id, int x, int y) {
        fort::UserBuildingInfo& record = addRecord(id, x, y);
        fort::Building* made = scene().addBuilding(id, x, y);
        made->record = &record;
        record.building = made;
        return static_cast<Kind*>(made);
    }
    // n steps of the defences and the sweeps, in the tick's order; the units stand where the test put them.
    void stepField(int n) {
        for (int i = 0; i < n; ++i) {
            for (const auto& building : std::vector<engine::RefPtr<fort::Building>>(scene().getBuildings())) {
                building->onProc(fort::PlayerScene::kStepMs);
            }
            scene().sweepProjectiles(fort::PlayerScene::kStepMs);
            scene().sweepParticles(fort::PlayerScene::kStepMs);
        }
    }
    // The steps (from 1) in which the unit's hit points changed, and by how much.
    std::vector<std::pair<int, int>> hits(Person& unit, int n) {
        std::vector<std::pair<int, int>> seen;
        for (int step = 1; step <= n; ++step) {
            const int before = unit.getHP();
            stepField(1);
            if (unit.getHP() != before) {
                seen.push_back({step, unit.getHP() - before});
            }
        }
        return seen;
    }
};

// An arrow of 2000 pixels a second: the first in step 1, landing when its
// flight time has passed; the next a second later.
TEST_F(Battlefield, ArrowsLandTheirDamageWhenTheirFlightEnds) {
    auto* tower = defence<fort::Building_Attack>(10601, 40, 40);
    Person* soldier = unit_(38 + 10, 38, Person::kAttacker);
    const engine::Vec2 from = tower->getAttackPos();
    const engine::Vec2 to = soldier->getAttackPos() + engine::Vec2(28, 21);
    const float seconds = static_cast<float>(static_cast<int>(from.distance(to))) / 2000.0f;
    const int landing = static_cast<int>(seconds / 0.016f) + 1;  // the step whose time reaches it
    const std::vector<std::pair<int, int>> expected = {{landing, -100}, {landing + 63, -100}};
    EXPECT_EQ(hits(*soldier, 70 + landing), expected);
}

// A cannon turns its barrel to an attacker the test walks round it and fires
// once a second; each ball stays hidden for half a second and lands its
// damage when its flight has passed.
TEST_F(Battlefield, TheCannonFollowsAWalkingAttackerAndItsBallsLandAfterTheirDelay) {
    auto* cannon = defence<fort::Building_Cannon>(10102, 40, 40);  // centre (38, 38); 50 a second every second
    Person* soldier = unit_(38 - 5, 38 + 5, Person::kAttacker);
    struct Leg {
        int dx, dy;  // where the soldier is walked to, from the cannon's centre
        int dir;     // the barrel's direction for the shot
    };
    const Leg legs[] = {{-5, 5, 6}, {-5, -5, 3}, {5, -5, 0}, {5, 5, 9}};  // right, up, left, down on the screen
    for (const Leg& leg : legs) {
        soldier->setLogicPos(38 + leg.dx, 38 + leg.dy);
        stepField(1);  // the shot leaves in this step (steps 1, 64, 127, 190)
        EXPECT_EQ(cannon->getDir(), leg.dir);
        ASSERT_FALSE(scene().projectiles().empty());
        const fort::Projectile2& ball = *scene().projectiles().back();
        EXPECT_FALSE(ball.isVisible());
        // Its flight starts half a second after the launch step began.
        const int landing = static_cast<int>((0.5f + ball.flightTime()) / 0.016f);
        const std::vector<std::pair<int, int>> expected = {{landing, -50}};
        EXPECT_EQ(hits(*soldier, 62), expected) << leg.dir;
    }
}

// A mortar shell splashes 1.5 cells around its target: in full, by half and
// by a quarter.
TEST_F(Battlefield, AShellsSplashFallsOffInItsThreeSteps) {
    defence<fort::Building_Mortar>(10401, 40, 40);  // centre (37, 37); 24 a second every 5 s: 120 a shell
    Person* target = unit_(37 + 10, 37, Person::kAttacker);
    Person* beside = unit_(37 + 11, 37, Person::kAttacker);      // 1 cell: two thirds of the radius
    Person* diagonal = unit_(37 + 11, 37 + 1, Person::kAttacker);  // 1.41 cells
    Person* outside = unit_(37 + 12, 37, Person::kAttacker);     // 2 cells
    stepField(200);  // 3.2 s: one shell, landed
    EXPECT_EQ(500 - target->getHP(), 120);
    EXPECT_EQ(500 - beside->getHP(), 60);
    EXPECT_EQ(500 - diagonal->getHP(), 30);
    EXPECT_EQ(500 - outside->getHP(), 0);
}

TEST_F(Battlefield, ABombTrapSpringsHiddenAndHurtsAroundItAfterHalfASecond) {
    auto* trap = defence<fort::Building_Trap>(50102, 30, 30);  // centre (29, 29); springs at 2, radius 3
    Person* walker = unit_(31, 29, Person::kAttacker);
    Person* near = unit_(29, 30, Person::kAttacker);
    Person* far = unit_(29, 32, Person::kAttacker);
    stepField(1);
    EXPECT_TRUE(trap->isSprung());
    stepField(31);
    EXPECT_EQ(walker->getHP(), 500);
    stepField(1);  // 512 ms after springing
    EXPECT_TRUE(trap->isFired());
    EXPECT_EQ(500 - walker->getHP(), 20);  // 2 of 3 cells: half of 40
    EXPECT_EQ(500 - near->getHP(), 40);    // 1 cell: full
    EXPECT_EQ(500 - far->getHP(), 10);     // 3 cells: a quarter
}

TEST_F(Battlefield, TheSpringTrapThrowsGroundSoldiersButNotHeroesOrFliers) {
    defence<fort::Building_Trap>(50201, 30, 30);
    Person* soldier = unit_(29, 30, Person::kAttacker);
    Person* hero = unit(30100, Person::kAttacker, 30, 29);
    Person* flier = unit(10601, Person::kAttacker, 29, 28);
    state().m_fightLog.setSnapshots({});
    stepField(33);
    EXPECT_EQ(soldier->state, Person::Flip);
    EXPECT_EQ(hero->state, Person::Normal);
    EXPECT_EQ(flier->state, Person::Normal);
    EXPECT_EQ(state().m_fightLog.commandCount(), 1);  // the throw, recorded in the raid
}

TEST_F(Battlefield, TheMannedTowersGuardsTakeItsTargetAndTheHeroTowerSendsItsHero) {
    auto* tower = defence<fort::Building_Tower>(10201, 20, 20);
    ASSERT_EQ(tower->guards().size(), 2u);
    EXPECT_EQ(tower->guards()[0]->towerDamage, 30);
    auto* home = defence<fort::Building_HeroTower>(30701, 60, 60);
    Person* hero = unit(30100, Person::kDefender, 58, 58);
    hero->homeBuilding = home;
    home->setHero(hero);

    Person* soldier = unit_(28, 18, Person::kAttacker);
    stepField(1);
    EXPECT_EQ(tower->guards()[1]->target.get(), soldier);
    EXPECT_EQ(home->getHero(), hero);  // 32 and more cells away: it waits inside
    soldier->setLogicPos(60 - 12, 60 - 16);  // 20 cells from the hero tower
    stepField(1);
    EXPECT_EQ(home->getHero(), nullptr);
    EXPECT_EQ(hero->formerHome.get(), home);
}

}  // namespace
