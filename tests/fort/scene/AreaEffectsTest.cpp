// Splash damage and area healing on the map scene, and the record of deaths.
#include <gtest/gtest.h>

#include "../skill/SkillFixture.h"
#include "fort/battle/FightCodes.h"

namespace {

using fort::Person;

// Adds no members of its own. The numbers in these tests rest on units from unit_ starting with
// 500 hit points.
class AreaEffects : public skill_test::SkillTest {};

// The full amount holds up to half the radius, half of it up to three quarters, and a quarter up
// to the radius itself. Each limit belongs to the stronger band. With radius 4 the limits are 2, 3
// and 4 cells, so (43, 42), at the root of 9 + 4 = 3.61, is past 3 and takes a quarter.
TEST_F(AreaEffects, SplashFallsOffWithTheDistanceFromItsCentre) {
    struct Case {
        int x, y;    // the unit's cell; the splash is at (40, 40), radius 4
        int damage;  // 100 at the centre
        int hpChange;
    };
    const Case cases[] = {
        {42, 40, 100, -100},  // 2 cells: half the radius, full
        {43, 40, 100, -50},   // 3: three quarters, half
        {40, 43, 100, -50},
        {43, 42, 100, -25},   // 3.61: a quarter
        {44, 40, 100, -25},   // the radius itself
        {44, 41, 100, 0},     // 4.12: missed
        {44, 40, 25, -6},     // a quarter of 25 truncates toward zero
    };
    for (const Case& c : cases) {
        Person* unit = unit_(c.x, c.y, Person::kAttacker);
        scene().procAOE(40, 40, c.damage, 4.0f, Person::kAttacker, false, c.damage, false, false);
        EXPECT_EQ(unit->getHP() - 500, c.hpChange) << c.x << "," << c.y << " damage " << c.damage;
        // Takes the unit off before the next case, so that each splash has one unit to hit.
        unit->releaseFromScene();
    }
}

TEST_F(AreaEffects, OnlyTheDefendingSideBringsBuildingsAndWallsTakeTheirOwnDamage) {
    // The wall needs 1000 hit points to outlast the wall damage of 400 and show exactly what it
    // took.
    table_test::loadText(m_buildings, table_test::buildText({
        {{"ID", "10304"}, {"BuildingType", "5"}, {"BuildingWidth", "1"}, {"Hitpoints", "1000"}, {"ResName", "wall4"}},
    }));
    fort::Building* cannon = scene().addBuilding(10101, 42, 42);  // centre (40, 40)
    fort::Building* wall = scene().addBuilding(10304, 41, 42);    // centre (40, 41)
    fort::Building* trap = scene().addBuilding(50101, 41, 40);
    Person* attacker = unit_(40, 40, Person::kAttacker);
    Person* defender = unit_(40, 40, Person::kDefender);
    defender->placement = Person::Free;

    // The side argument names who is hit. This call wounds the attacker and leaves the defender
    // and the cannon whole, though all of them are in range. The 400 is a separate amount for
    // walls.
    scene().procAOE(40, 40, 100, 3.0f, Person::kAttacker, true, 400, false, false);
    EXPECT_EQ(cannon->getHP(), 800);
    EXPECT_EQ(attacker->getHP(), 400);
    EXPECT_EQ(defender->getHP(), 500);

    scene().procAOE(40, 40, 100, 3.0f, Person::kDefender, true, 400, false, false);
    EXPECT_EQ(cannon->getHP(), 700);
    EXPECT_EQ(wall->getHP(), 600);  // the wall rule: 400 in full at 1 cell
    EXPECT_EQ(trap->getHP(), 1);    // traps take no splash
    EXPECT_EQ(defender->getHP(), 400);
}

// The four units share the centre cell, so distance cannot explain why three of them are passed
// over.
TEST_F(AreaEffects, UnitsOnTowersReleasedOrEmptyAreNeverTouched) {
    Person* onTower = unit_(40, 40, Person::kAttacker);
    onTower->placement = Person::OnTower;
    Person* released = unit_(40, 40, Person::kAttacker);
    released->releaseFromScene();
    Person* empty = unit_(40, 40, Person::kAttacker);
    empty->setHP(0);
    Person* standing = unit_(40, 40, Person::kAttacker);
    scene().procAOE(40, 40, 100, 2.0f, Person::kAttacker, false, 100, false, true);
    // The heal follows the splash, so the standing unit ends at 500 - 100 + 30 = 430. The empty
    // one stays at 0: healing does not bring a unit back.
    scene().procAOE_Medical(40, 40, 30, 2.0f, Person::kAttacker, true, 0);
    EXPECT_EQ(onTower->getHP(), 500);
    EXPECT_EQ(released->getHP(), 500);
    EXPECT_EQ(empty->getHP(), 0);
    EXPECT_EQ(standing->getHP(), 500 - 100 + 30);
    EXPECT_GT(standing->quakeTime, 0.0f);  // still standing: it hops
    EXPECT_EQ(onTower->quakeTime, 0.0f);
}

TEST_F(AreaEffects, AreaHealingFallsOffLikeSplash) {
    Person* near = unit_(41, 40, Person::kAttacker);
    Person* mid = unit_(43, 40, Person::kAttacker);
    Person* far = unit_(44, 40, Person::kAttacker);
    for (Person* unit : {near, mid, far}) {
        // From 100, even the full heal of 90 stays well below the 500 a unit starts with.
        unit->setHP(100);
    }
    scene().procAOE_Medical(40, 40, 90, 4.0f, Person::kAttacker, true, 0);
    EXPECT_EQ(near->getHP(), 190);
    EXPECT_EQ(mid->getHP(), 145);
    EXPECT_EQ(far->getHP(), 122);  // 22.5 truncated
}

TEST_F(AreaEffects, DeathsAreRecordedBySideInARaidAndTakeTheUnitOff) {
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    // With no building snapshots in the log, the first death is record 0.
    state().m_fightLog.setSnapshots({});
    Person* attacker = unit_(10, 10, Person::kAttacker);
    // The index is added to the side's base code, so each record tells which unit died.
    attacker->warIndex = 3;
    Person* defender = unit_(10, 10, Person::kDefender);
    defender->warIndex = 4;
    Person* villager = unit(20201, Person::kVillager, 10, 10);
    // Made for the scene but never put in its lists. The reference held here keeps it alive for
    // the checks below.
    engine::RefPtr<Person> stranger = m_units.newPerson(10101, &scene(), Person::kAttacker);

    scene().killPerson(attacker);
    scene().deadPerson(defender);
    scene().killPerson(villager);
    scene().killPerson(stranger.get());
    // Four deaths are reported but two recorded: the villager and the stranger leave no record.
    // The count is asserted first because the next lines read both records.
    ASSERT_EQ(state().m_fightLog.commandCount(), 2);
    EXPECT_EQ(state().m_fightLog.record(0).code, fort::FightCode::kKillAttacker + 3);
    EXPECT_EQ(state().m_fightLog.record(1).code, fort::FightCode::kKillDefender + 4);
    EXPECT_EQ(attacker->placement, Person::Released);
    EXPECT_EQ(defender->placement, Person::Free);  // a dead hero stays on the map
    EXPECT_EQ(villager->placement, Person::Released);
    EXPECT_EQ(stranger->placement, Person::Free);  // in no list: left alone
}

}  // namespace
