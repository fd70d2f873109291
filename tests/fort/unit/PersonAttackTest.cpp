// The strike cycle on a small map in a raid: when melee hits land, how much
// they take, when an arrow leaves, the bomber's one blast, and a target
// that is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitFixture.h"
#include "fort/building/Building.h"
#include "fort/battle/RandMgr.h"
#include "fort/effect/Projectile2.h"
#include "fort/object/BuffSlots.h"

namespace {

using fort::Person;
using unit_test::UnitTest;

class PersonAttack : public UnitTest {
protected:
    // The raid's base: a wall piece (300), a gold storage (400) and a town hall (1000).
    void raidBase() {
        addRecord(10301, 30, 30);
        addRecord(20601, 40, 40);
        addRecord(20101, 50, 50);
        initMap();
        state().m_gameMode = fort::LogicInfo::kModeRaid;
    }

    // An attacker standing on a cell, striking the building at (bx, by).
    Person& striking(int unitId, int x, int y, int bx, int by) {
        Person& unit = spawn(unitId, x, y, Person::kAttacker);
        unit.target = at(bx, by);
        EXPECT_TRUE(unit.canAttack()) << unitId << " does not reach " << bx << "," << by;
        unit.beginAttackAni();
        return unit;
    }
};

TEST_F(PersonAttack, MeleeHitsLandAtTheEndOfEachStrikeAndOneStrikeStartsEverySecond) {
    raidBase();
    struct Case {
        const char* what;
        int unitId;
        int x, y, bx, by;
        int hit;
    };
    const Case cases[] = {
        {"a soldier on a wall", 10101, 31, 30, 30, 30, 20},
        {"a raider on a gold storage", 10401, 41, 40, 40, 40, 40},
        {"a raider on the town hall", 10401, 51, 50, 50, 50, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fort::Building* const building = at(c.bx, c.by);
        const int full = building->getHP();
        Person& unit = striking(c.unitId, c.x, c.y, c.bx, c.by);
        // The strike plays 500 ms (done in the 32nd step), the pause pose
        // 220 ms; the next strike waits for 1000 ms of attack time (step
        // 63) and hits 32 steps later.
        const std::vector<int> hits = run(unit, 2000, [&, last = full]() mutable {
            const bool hit = building->getHP() < last;
            last = building->getHP();
            return hit;
        });
        EXPECT_EQ(hits, (std::vector<int>{512, 1520}));
        EXPECT_EQ(building->getHP(), full - 2 * c.hit);
        EXPECT_EQ(unit.state, Person::Attack);
    }
}

TEST_F(PersonAttack, AnArrowLeaves400msIntoTheStrikeAndCarriesTheDamage) {
    raidBase();
    fort::Building* const wall = at(30, 30);
    Person& archer = striking(10201, 36, 30, 30, 30);
    const std::vector<int> shots =
        run(archer, 1600, [&] { return scene().projectiles().size() > 0; });
    EXPECT_EQ(shots, (std::vector<int>{400}));
    EXPECT_EQ(wall->getHP(), 300) << "the archer's own strike hits nothing";
    ASSERT_EQ(scene().projectiles().size(), 2u) << "a second strike at 1008 ms, its arrow at 1408";
}

TEST_F(PersonAttack, TheBomberBlowsUpAtTheEndOfItsFirstStrike) {
    raidBase();
    Person& bomber = striking(10501, 31, 30, 30, 30);
    const std::vector<int> gone = run(bomber, 1000, [&] { return bomber.isEmptyHP(); });
    EXPECT_EQ(gone, (std::vector<int>{512}));
    EXPECT_EQ(bomber.getHP(), 0);
}

// Its own hit goes through its modifiers (a dodge talent draws once from
// the battle's sequence, as the replay will), and no shield keeps it alive.
TEST_F(PersonAttack, NoShieldOrDodgeKeepsTheBomberAfterItsBlast) {
    raidBase();
    Person& bomber = striking(10501, 31, 30, 30, 30);
    bomber.addBuff(fort::Slot::Shield, 100000, 60000);
    bomber.addTalent(fort::Slot::Invulnerable, 0, 10000);
    fort::RandMgr& random = fort::RandMgr::getSingleton();
    random.initRandWar();
    const std::int32_t before = random.warNumber();
    run(bomber, 1000, [&] { return bomber.isEmptyHP(); });
    EXPECT_TRUE(bomber.isEmptyHP());
    EXPECT_EQ(bomber.getHP(), 0);
    EXPECT_EQ(random.warNumber(), fort::RandMgr::nextWarNumber(before, fort::RandMgr::kWarStep))
        << "one draw: the dodge roll of its own hit";
}

TEST_F(PersonAttack, AUnitWhoseTargetIsGoneChoosesAgain) {
    raidBase();
    Person& unit = striking(10101, 31, 30, 30, 30);
    run(unit, 100);
    // The scene let go of the wall: the weak handle reads null.
    unit.target.reset();
    run(unit, 16);
    EXPECT_NE(unit.state, Person::Attack) << "it does not stand striking at nothing";
}

}  // namespace
