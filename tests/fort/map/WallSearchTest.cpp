#include "fort/map/WallSearch.h"

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "fort/map/AStar.h"
#include "fort/map/WallGeometry.h"

namespace fort {
namespace {

using engine::Rect;
using engine::Vec2;
using test::building;
using test::loadBase;
using test::wallPiece;

TEST(WallGeometry, SideOfALineTruncatesTheCrossProduct) {
    const struct {
        Vec2 p, a, b;
        int side;
    } cases[] = {
        {{0, 1}, {1, 0}, {0, 0}, -1},     // (0,1) x (1,0) = -1
        {{0, -1}, {1, 0}, {0, 0}, 1},
        {{5, 0}, {1, 0}, {0, 0}, 0},      // on the line
        {{0, 0.9f}, {1, 0}, {0, 0}, 0},   // |cross| below 1
        {{0, 1.5f}, {1, 0}, {0, 0}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.side, PointAtLineLeftRight(c.p, c.a, c.b)) << c.p.x << ',' << c.p.y;
    }
}

TEST(WallGeometry, SegmentsMeet) {
    const struct {
        const char* name;
        Vec2 p1, p2, q1, q2;
        bool meet;
    } cases[] = {
        {"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true},
        {"apart", {0, 0}, {1, 1}, {3, 0}, {4, 1}, false},
        {"touching at an end", {0, 0}, {2, 2}, {2, 2}, {4, 0}, true},
        {"T touch", {0, 0}, {4, 0}, {2, 0}, {2, 3}, true},
        {"parallel", {0, 0}, {4, 0}, {0, 2}, {4, 2}, false},
        // Collinear counts as meeting, even without overlap.
        {"collinear apart", {0, 0}, {1, 0}, {3, 0}, {4, 0}, true},
        {"one short of the line", {0, 0}, {4, 0}, {2, 1}, {2, 3}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.meet, IsTwoLineIntersect(c.p1, c.p2, c.q1, c.q2)) << c.name;
    }
}

TEST(WallGeometry, SegmentMeetsARectangleByItsDiagonals) {
    const Rect square(1, 1, 2, 2);
    EXPECT_TRUE(IsLineIntersectRect({0, 2}, {4, 2}, square));
    EXPECT_TRUE(IsLineIntersectRect({0, 2}, {2, 0}, square)) << "exactly through a corner";
    EXPECT_FALSE(IsLineIntersectRect({0, 0}, {4, 0}, square));
    EXPECT_FALSE(IsLineIntersectRect({0, 5}, {5, 4}, square));
}

// An open 40 x 30 field. Two vertical walls of six pieces (cells y 4 to
// 15) cross the row y = 15 at x 10..11 and x 20..21; the unit stands at
// (2, 15), its target's centre at (30, 15).
std::vector<BuildingView> twoWalls(int pieces) {
    std::vector<BuildingView> base;
    for (const int x : {11, 21}) {
        for (int y = 5; y <= 15; y += 2) {
            base.push_back(wallPiece(x, y, pieces));
        }
    }
    return base;
}

TEST(WallSearch, PicksThePieceInTheWayByItsMeasure) {
    AStar astar;
    const std::vector<BuildingView> base = twoWalls(6);
    loadBase(astar, 40, 30, base);
    // Only the pieces at y = 15 meet the row: index 5 (x 11) and 11 (x 21).
    EXPECT_EQ(11, findWallInTheWay(base, astar, 2, 15, 30, 15, WallMeasure::ToTarget, 2, 15));
    EXPECT_EQ(5, findWallInTheWay(base, astar, 2, 15, 30, 15, WallMeasure::ToSearchPoint, 2, 15));
    EXPECT_EQ(11, findWallInTheWay(base, astar, 2, 15, 30, 15, WallMeasure::ToUnit, 28, 15));
    EXPECT_EQ(-1, findWallInTheWay(base, astar, 2, 25, 30, 25, WallMeasure::ToTarget, 2, 25)) << "row clear of walls";
}

TEST(WallSearch, FivePiecesAreNoWallInTheWay) {
    AStar astar;
    const std::vector<BuildingView> base = twoWalls(5);
    loadBase(astar, 40, 30, base);
    EXPECT_EQ(-1, findWallInTheWay(base, astar, 2, 15, 30, 15, WallMeasure::ToTarget, 2, 15));
    EXPECT_FALSE(wallInLine(base, 2, 15, 30, 15, -1));
}

// The unit at (30, 15) looks toward (2, 15): a piece whose centre (1, 14)
// lies farther from the unit than the target is not in the way; one at
// (3, 14) is.
TEST(WallSearch, PieceBeyondTheTargetIsNotInTheWay) {
    AStar astar;
    const std::vector<BuildingView> beyond = {wallPiece(2, 15, 6)};
    loadBase(astar, 40, 30, beyond);
    EXPECT_EQ(-1, findWallInTheWay(beyond, astar, 30, 15, 2, 15, WallMeasure::ToTarget, 30, 15));
    const std::vector<BuildingView> before = {wallPiece(4, 15, 6)};
    loadBase(astar, 40, 30, before);
    EXPECT_EQ(0, findWallInTheWay(before, astar, 30, 15, 2, 15, WallMeasure::ToTarget, 30, 15));
}

// A piece inside a closed pen of buildings touches only the pen's area.
TEST(WallSearch, PieceOutsideTheUnitsAreaIsNotChosen) {
    std::vector<BuildingView> base;
    for (int x = 12; x <= 24; x += 4) {
        base.push_back(building(x, 12, 6, 20201, 1));  // top of the pen, cells y 8 to 11 marked
        base.push_back(building(x, 24, 6, 20201, 1));  // bottom
    }
    for (int y = 16; y <= 20; y += 4) {
        base.push_back(building(12, y, 6, 20201, 1));  // left
        base.push_back(building(24, y, 6, 20201, 1));  // right
    }
    base.push_back(wallPiece(17, 17, 6));
    AStar astar;
    loadBase(astar, 40, 30, base);
    ASSERT_NE(astar.getAreaIndex(2, 16), astar.getAreaIndex(16, 16));
    EXPECT_FALSE(canAttackWall(astar, 2, 16, base.back()));
    EXPECT_TRUE(canAttackWall(astar, 16, 15, base.back()));
    EXPECT_EQ(-1, findWallInTheWay(base, astar, 2, 16, 30, 16, WallMeasure::ToTarget, 2, 16));
}

TEST(WallSearch, CellOfNoAreaTouchesNoWall) {
    AStar astar;
    const std::vector<BuildingView> base = {wallPiece(5, 5, 6), wallPiece(7, 5, 6)};
    loadBase(astar, 12, 12, base);
    // (6, 5) is a cell of the second piece: label -1, like the first piece's cells.
    EXPECT_FALSE(canAttackWall(astar, 6, 5, base[0]));
    EXPECT_TRUE(canAttackWall(astar, 2, 5, base[0]));
}

TEST(WallSearch, LineOfAttack) {
    const std::vector<BuildingView> base = twoWalls(6);
    EXPECT_TRUE(wallInLine(base, 2, 15, 30, 15, -1));
    EXPECT_TRUE(wallInLine(base, 2, 15, 30, 15, 5)) << "the other piece still blocks";
    EXPECT_FALSE(wallInLine(base, 2, 15, 15, 15, 5)) << "the one piece met is the target";
    std::vector<BuildingView> fallen = base;
    fallen[5].standing = false;
    fallen[11].standing = false;
    EXPECT_FALSE(wallInLine(fallen, 2, 15, 30, 15, -1));
}

// The line's far end is the target's centre as given: truncating it
// would miss this piece.
TEST(WallSearch, LineOfAttackTakesTheEndAsGiven) {
    const std::vector<BuildingView> base = {wallPiece(0, 2, 6)};  // footprint -1..0 x 1..2, centre (-1, 1)
    EXPECT_TRUE(wallInLine(base, 0, 0, 0.5f, 1.5f, -1));
    EXPECT_FALSE(wallInLine(base, 0, 0, 0.0f, 1.0f, -1));
}

}  // namespace
}  // namespace fort
