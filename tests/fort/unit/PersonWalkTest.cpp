// Units on a small map: where they stand and are drawn, walking a path
// cell by cell in fixed steps, jumping walls, reserving cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitFixture.h"
#include "engine/sprites/Sprite.h"
#include "fort/map/AStar.h"

namespace {

using fort::Person;
using unit_test::UnitTest;

class PersonWalk : public UnitTest {};

TEST_F(PersonWalk, AUnitStandsOnItsCellPointAndAFlierAboveIt) {
    initMap();
    struct Case {
        int unitId;
        int x, y;
        float lift;      // the picture above the cell point
        float aimLift;   // shots aim this far above the centre's grid point
        int bodyZ;
        int stepMs;
    };
    const Case cases[] = {
        {10101, 20, 30, 0, 42, 4 * 50 + 9, 300},
        {10601, 20, 30, 150, 192, 4 * (50 + 1325) - 1, 300},
        {20201, 5, 7, 0, 42, 4 * 12 + 9, 450},
        {10901, 5, 7, 0, 42, 4 * 12 + 9, 7200},  // "Speed" 0 walks at 7200 ms a cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitId);
        Person& unit = spawn(c.unitId, c.x, c.y, Person::kDefender);
        const engine::Vec2 point = cellPoint(c.x, c.y);
        EXPECT_EQ(unit.getLogicX(), c.x);
        EXPECT_EQ(unit.getLogicWidth(), 1);
        EXPECT_EQ(unit.getHP(), unit.getMaxHP());
        EXPECT_EQ(unit.baseStepMs, c.stepMs);
        ASSERT_NE(unit.getBody(), nullptr);
        EXPECT_EQ(unit.getBody()->position(), point + engine::Vec2(0, c.lift));
        EXPECT_EQ(unit.getBody()->zOrder(), c.bodyZ);
        ASSERT_NE(unit.getShadow(), nullptr);
        EXPECT_EQ(unit.getShadow()->position(), point) << "the shadow stays on the ground";
        const engine::Vec2 grid{fort::countSceneX(static_cast<float>(c.x), static_cast<float>(c.y)),
                                fort::countSceneY(static_cast<float>(c.x), static_cast<float>(c.y))};
        EXPECT_EQ(unit.getAttackPos(), grid + engine::Vec2(0, c.aimLift));
        EXPECT_EQ(unit.stepTile, fort::PathNode(c.x, c.y));
    }
}

TEST_F(PersonWalk, APathIsWalkedCellByCellAtItsSpeed) {
    initMap();
    struct Case {
        const char* what;
        int unitId;
        bool fleeing;
        std::vector<int> arrivals;  // ms of the steps that reach each cell
    };
    const Case cases[] = {
        // A step ends in the tick its last 16 ms or less remain, and the next
        // starts in that tick.
        // The first step starts in the first tick; each lasts 19 ticks of 16 ms.
        {"300 ms a cell", 10101, false, {320, 624, 928}},
        // A fleeing villager walks ten times faster: 45 ms a cell, 3 ticks.
        {"fleeing", 20201, true, {64, 112, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Person& unit = spawn(c.unitId, 20, 20, c.fleeing ? Person::kVillager : Person::kDefender, Person::Walk);
        unit.placement = Person::Free;
        if (c.fleeing) {
            unit.phase = Person::Fleeing;
        }
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{21, 20}, {22, 21}, {22, 22}}) {
            unit.addPath(x, y);
        }
        std::vector<std::string> cells;
        const std::vector<int> arrivals = run(unit, 1000, [&] {
            const std::string at = std::to_string(unit.getLogicX()) + "," + std::to_string(unit.getLogicY());
            const bool moved = cells.empty() || cells.back() != at;
            if (moved) {
                cells.push_back(at);
            }
            return moved;
        });
        EXPECT_EQ(cells, (std::vector<std::string>{"20,20", "21,20", "22,21", "22,22"}));
        // Each arrival is a new cell: the condition is true only in its step.
        EXPECT_EQ(arrivals, c.arrivals);
        if (!c.fleeing) {
            EXPECT_EQ(unit.state, Person::Normal) << "rests at the end of its path";
            EXPECT_GE(unit.idleRemainMs, 2000 - 88);
        }
    }
}

TEST_F(PersonWalk, HalfwayThroughAStepThePictureIsHalfwayThere) {
    initMap();
    Person& unit = spawn(10101, 20, 20, Person::kDefender, Person::Walk);
    unit.addPath(21, 21);
    const engine::Vec2 from = unit.getBody()->position();
    run(unit, 16 * 10);  // the step started in the first of them: 9 x 16 of 300 ms walked
    const engine::Vec2 to = cellPoint(21, 21);
    const engine::Vec2 expected = from + (to - from) * (9.0f * 16.0f / 300.0f);
    EXPECT_NEAR(unit.getBody()->position().x, expected.x, 0.01f);
    EXPECT_NEAR(unit.getBody()->position().y, expected.y, 0.01f);
    EXPECT_EQ(unit.direction, 6) << "(+1, +1) is south";
}

TEST_F(PersonWalk, WallJumpersLeapTheWallsOnTheirPath) {
    addRecord(10301, 30, 30);  // a wall piece over cells 29..30 by 29..30
    initMap();
    ASSERT_TRUE(scene().getAStar().isWall(29, 29));
    struct Case {
        const char* what;
        int side;
        std::vector<std::pair<int, int>> path;
        std::vector<std::string> cells;  // every cell the unit stood on
        std::vector<int> arrivals;
    };
    const Case cases[] = {
        // Lifts off in the first step, lands 250 ms later (the step whose
        // countdown falls below 1) and walks on one step after.
        {"across the wall", Person::kDefender, {{29, 29}, {30, 29}, {31, 29}, {32, 29}}, {"28,29", "31,29", "32,29"},
         {272, 592}},
        {"a path that ends on the wall", Person::kDefender, {{29, 29}, {30, 29}}, {"28,29"}, {}},
        // A flier never jumps: its straight line crosses the wall step by step.
        {"a flier", Person::kAttacker, {{29, 29}, {30, 29}, {31, 29}}, {"28,29", "29,29", "30,29", "31,29"},
         {320, 624, 928}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Person& unit = spawn(c.side == Person::kAttacker ? 10601 : 10101, 28, 29, c.side, Person::Walk);
        for (const auto& [x, y] : c.path) {
            unit.addPath(x, y);
        }
        std::vector<std::string> cells;
        const std::vector<int> arrivals = run(unit, 1200, [&] {
            const std::string at = std::to_string(unit.getLogicX()) + "," + std::to_string(unit.getLogicY());
            const bool moved = cells.empty() || cells.back() != at;
            if (moved) {
                cells.push_back(at);
            }
            return moved;
        });
        EXPECT_EQ(cells, c.cells);
        EXPECT_EQ(arrivals, c.arrivals);
    }
}

TEST_F(PersonWalk, ReservationsMoveWithTheUnitAndNeverGoBelowZero) {
    initMap();
    fort::MapData& counts = scene().getAStar().destMap;
    Person& a = spawn(10101, 10, 10, Person::kDefender);
    Person& b = spawn(10101, 12, 10, Person::kDefender);
    a.updateDestPosition(15, 15);
    a.updateDestPosition(15, 15);  // the same cell again changes nothing
    b.updateDestPosition(15, 15);
    EXPECT_EQ(counts.get(15, 15), 2);
    a.updateDestPosition(16, 15);
    EXPECT_EQ(counts.get(15, 15), 1);
    EXPECT_EQ(counts.get(16, 15), 1);
    a.updateDestPosition(15, 15);
    // A unit that leaves the scene takes only its own reservation with it.
    a.releaseFromScene();
    EXPECT_EQ(counts.get(15, 15), 1);
    counts.set(15, 15, 0);  // a recount that no longer sees b's reservation
    b.updateDestPosition(3, 3);
    EXPECT_EQ(counts.get(15, 15), 0);
    b.clearDestPosition();
    EXPECT_EQ(counts.get(3, 3), 0);
    EXPECT_EQ(b.destTile, engine::Vec2(-1, -1));
}

TEST_F(PersonWalk, TheLastCellTowardAUnitOrAOneTileBuildingIsLeftOut) {
    addRecord(10301, 40, 40);   // width 2
    addRecord(20101, 50, 50);   // width 6
    initMap();
    struct Case {
        const char* what;
        fort::BaseObj* target;
        std::size_t cellsLeft;
        engine::Vec2 reserved;
    };
    Person& enemy = spawn(10101, 30, 30, Person::kAttacker);
    const Case cases[] = {
        {"a unit", &enemy, 4, {4, 1}},
        {"a one-tile wall", at(40, 40), 4, {4, 1}},
        {"a large town hall", at(50, 50), 5, {-1, -1}},
        {"no target", nullptr, 5, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Person& unit = spawn(10101, 0, 1, Person::kDefender);
        for (int x = 1; x <= 5; ++x) {
            unit.addPath(x, 1);
        }
        unit.target = c.target;
        unit.fixPath();
        EXPECT_EQ(unit.path.size(), c.cellsLeft);
        EXPECT_EQ(unit.destTile, c.reserved);
    }
}

}  // namespace
