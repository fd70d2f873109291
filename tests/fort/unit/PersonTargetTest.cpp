// Choosing targets on a small map in a raid: attackers by their target
// class, defenders the nearest attacker, a healer the wounded, the bomber's
// blast over walls and buildings, and a soldier's death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitFixture.h"
#include "fort/building/Building.h"

namespace {

using fort::Person;
using unit_test::UnitTest;

class PersonTarget : public UnitTest {
protected:
    PersonTarget() {
        using table_test::Row;
        table_test::loadText(m_buildings, table_test::buildText({
                                              {{"ID", "10601"}, {"BuildingType", "3"}, {"BuildingWidth", "1"},
                                               {"Hitpoints", "500"}, {"ResName", "cannon1"}},
                                          }));
    }

    // The raid's base: a wall piece, a gold storage, a town hall and a cannon.
    void raidBase() {
        addRecord(10301, 30, 30);
        addRecord(20601, 40, 40);
        addRecord(20101, 50, 50);
        addRecord(10601, 60, 30);
        initMap();
        state().m_gameMode = fort::LogicInfo::kModeRaid;
    }
};

TEST_F(PersonTarget, AnAttackerChoosesTheNearestBuildingOfItsClassAndWalksThere) {
    raidBase();
    struct Case {
        const char* what;
        int unitId;
        int x, y;
        int targetX, targetY;  // the chosen building's logic position
    };
    const Case cases[] = {
        {"any building but walls: the storage is nearest", 10101, 35, 33, 40, 40},
        {"the bomber goes for walls", 10501, 36, 36, 30, 30},
        {"type 104 goes for defences", 10401, 40, 36, 60, 30},
        {"a flier: the nearest, here the cannon", 10601, 49, 30, 60, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Person& unit = spawn(c.unitId, c.x, c.y, Person::kAttacker);
        scene().pathBudget.restart();
        ASSERT_TRUE(unit.nextAttack());
        ASSERT_NE(unit.targetBuilding(), nullptr);
        EXPECT_EQ(unit.targetBuilding(), at(c.targetX, c.targetY));
        EXPECT_EQ(unit.state, Person::Walk);
        EXPECT_FALSE(unit.path.empty()) << "on its way";
        EXPECT_FLOAT_EQ(unit.retargetTimer, 6.5f);
    }
}

TEST_F(PersonTarget, AnAttackerWaitsForPathBudget) {
    raidBase();
    Person& unit = spawn(10101, 35, 33, Person::kAttacker);
    while (scene().pathBudget.take()) {
    }
    EXPECT_FALSE(unit.nextAttack());
    EXPECT_EQ(unit.phase, Person::Retarget) << "it tries again next step";
    EXPECT_FALSE(unit.target);
}

TEST_F(PersonTarget, ADefenderGoesForTheNearestAttacker) {
    raidBase();
    Person& near = spawn(10101, 20, 24, Person::kAttacker);
    spawn(10101, 5, 5, Person::kAttacker);
    Person& guard = spawn(10101, 20, 20, Person::kDefender);
    scene().pathBudget.restart();
    ASSERT_TRUE(guard.nextAttack());
    EXPECT_EQ(guard.targetUnit(), &near);
    EXPECT_EQ(guard.state, Person::Walk);
}

TEST_F(PersonTarget, AHealerWalksStraightToTheWoundedOfItsSideAndHealsThem) {
    raidBase();
    for (const int side : {Person::kAttacker, Person::kDefender}) {
        SCOPED_TRACE(side);
        const int column = side == Person::kAttacker ? 15 : 25;
        Person& wounded = spawn(10101, column, 26, side);
        wounded.setHP(40);
        Person& enemy = spawn(10101, column + 1, 24, 1 - side);
        enemy.setHP(40);
        Person& healer = spawn(10801, column, 20, side);
        scene().pathBudget.restart();
        ASSERT_TRUE(healer.nextAttack());
        EXPECT_EQ(healer.healTarget.get(), &wounded);
        EXPECT_EQ(healer.path.size(), 6u) << "a straight line of cells";
        // Within reach (5 cells and the patient's width) it stops; each
        // healing gesture heals 30 around the patient.
        run(healer, 1200);
        EXPECT_EQ(healer.state, Person::Attack);
        EXPECT_EQ(wounded.getHP(), 70);
        EXPECT_EQ(enemy.getHP(), 40) << "the other side is not healed";
    }
}

TEST_F(PersonTarget, TheBombersBlastHitsWallsHarderAndEndsTheBomber) {
    raidBase();
    fort::Building* const wall = at(30, 30);
    Person& bomber = spawn(10501, 32, 30, Person::kAttacker);
    bomber.target = wall;
    bomber.beginAttackAni();
    const std::size_t attackers = scene().getPersons(Person::kAttacker).size();
    run(bomber, 600);
    // 50 damage, walls x 40: the wall at the blast's centre takes 2000.
    EXPECT_TRUE(wall->isEmptyHP());
    EXPECT_TRUE(bomber.isEmptyHP());
    EXPECT_EQ(bomber.placement, Person::Released);
    EXPECT_TRUE(tombAt(32, 30)) << "its tomb on its even cell";
    state().m_gameMode = fort::LogicInfo::kModeHome;  // a step that gets to its units (the raid would end)
    scene().step(16);
    EXPECT_EQ(scene().getPersons(Person::kAttacker).size(), attackers - 1) << "the dead leave the list";
}

}  // namespace
