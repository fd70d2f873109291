// Traps on a small field: when they spring, when they go off, what they do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DefenceFixture.h"
#include "fort/building/Building_Trap.h"

namespace {

using defence_test::DefenceTest;
using fort::Building_Trap;

// A 1 x 1-tile trap at (40, 40): its centre is (39, 39).
constexpr int kX = 40;
constexpr int kY = 40;
constexpr int kCentre = 39;

class Traps : public DefenceTest {};

TEST_F(Traps, ATrapSpringsWithinTwiceHalfItsReach) {
    struct Case {
        int id;
        int offset;  // the unit's cells from the centre
        bool springs;
    };
    const Case cases[] = {
        // Range 100: reach 1 + 1 = 2, springs within 2 x (2 / 2) = 2 cells.
        {50101, 2, true},
        {50101, 3, false},
        // Range 200: reach 3, and still only within 2 cells.
        {50102, 2, true},
        {50102, 3, false},
    };
    for (const Case& c : cases) {
        Building_Trap& trap = defend<Building_Trap>(c.id, kX, kY);
        defence.walkIn(10101, kCentre + c.offset, kCentre);
        steps(trap, 1);
        EXPECT_EQ(trap.isSprung(), c.springs) << c.id << " at " << c.offset;
        EXPECT_EQ(trap.getBody()->isVisible(), c.springs) << "hidden until it springs";
        defence.attackers.clear();
    }
}

TEST_F(Traps, ItGoesOffOnceHalfASecondAfterSpringingWhereverTheUnitWent) {
    Building_Trap& trap = defend<Building_Trap>(50101, kX, kY);
    fort::Person* unit = defence.walkIn(10101, kCentre + 1, kCentre);
    steps(trap, 1);  // sprung in step 1
    unit->setLogicPos(kCentre + 10, kCentre);  // it walks away
    defence.takeCalls();
    steps(trap, 31);  // 496 ms later: not yet
    EXPECT_FALSE(trap.isFired());
    steps(trap, 1);   // 512 ms
    EXPECT_TRUE(trap.isFired());
    EXPECT_FALSE(trap.getBody()->isVisible());
    const engine::Vec2 at = trap.getAttackPos();
    // The explosion: its damage as the row says, radius reach + 1, attackers, numbers shown.
    EXPECT_EQ(defence.takeCalls(),
              (std::vector<std::string>{"procAOE 39 39 30 3 side 0 shown",
                                        "addBoomEx boom001 " + std::to_string(static_cast<int>(at.x)) + " " +
                                            std::to_string(static_cast<int>(at.y))}));
    unit->setLogicPos(kCentre, kCentre);
    steps(trap, 100);
    EXPECT_TRUE(defence.takeCalls().empty()) << "it never goes off again";
    EXPECT_FALSE(trap.getBody()->isVisible());
}

TEST_F(Traps, TheSpringTrapThrowsFromWhereItsPictureStands) {
    Building_Trap& spring = defend<Building_Trap>(50201, kX, kY);
    defence.walkIn(10101, kCentre, kCentre);
    steps(spring, 1);
    const engine::Vec2 origin = spring.getBody()->position();
    defence.takeCalls();
    steps(spring, 32);
    char expected[96];
    std::snprintf(expected, sizeof expected, "procFlip 39 39 2 side 0 from %g %g", origin.x, origin.y);
    EXPECT_EQ(defence.takeCalls(), std::vector<std::string>{expected});
}

TEST_F(Traps, OutsideBattlesATrapIsAPlainBuildingWithItsCircle) {
    state().m_gameMode = fort::LogicInfo::kModeHome;
    Building_Trap& trap = defend<Building_Trap>(50101, kX, kY);
    defence.walkIn(10101, kCentre, kCentre);
    steps(trap, 100);
    EXPECT_FALSE(trap.isSprung());
    EXPECT_TRUE(trap.getBody()->isVisible());
    ASSERT_NE(trap.getArea(), nullptr);
    EXPECT_TRUE(trap.getArea()->isVisible());  // made visible; hidden at the first deselection
    EXPECT_FLOAT_EQ(trap.getArea()->scale(), 100 * 2 / 500.0f);  // half a shooting building's scale
    trap.chgSelMode(false);
    EXPECT_FALSE(trap.getArea()->isVisible());
    trap.chgSelMode(true);
    EXPECT_TRUE(trap.getArea()->isVisible());

    state().m_gameMode = fort::LogicInfo::kModeRaid;
    Building_Trap& hidden = defend<Building_Trap>(50101, kX + 6, kY);
    EXPECT_FALSE(hidden.getBody()->isVisible());
    EXPECT_EQ(hidden.getArea(), nullptr);  // no circle outside the own base
}

}  // namespace
