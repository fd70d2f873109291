/*
 * Tests how buildings are stamped into the grids that the path search and deployment read, and the
 * MapData grid beneath them. A building is given by its largest corner and its width, so one at
 * (5,5) of width 6 covers 0 to 5 on both axes; its kind decides how much of that is marked.
 * fillLogicMap and fillNoDeployMap each stamp one grid, while refurbishLogicMaps rebuilds the
 * finder's maps and recounts reserved destinations. Most expectations are drawings that show
 * whether a cell is filled, with separate reads where the stored value matters.
 */
#include "fort/map/LogicMaps.h"

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "fort/map/AStar.h"
#include "fort/map/MapData.h"

namespace fort {
namespace {


// The grid as text: '.' for 0, 'x' for any other value.
std::string draw(const MapData& map) {
    std::string out;
    for (int y = 0; y < map.getHeight(); ++y) {
        for (int x = 0; x < map.getWidth(); ++x) {
            // Drops the value, so tests that care which building filled a cell read it with get as
            // well.
            out += map.get(x, y) ? 'x' : '.';
        }
        out += '\n';
    }
    return out;
}

std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        out += std::string(line) + "\n";
    }
    return out;
}

// One building stamped alone, so its drawing shows that building's marks and nothing else.
struct FootprintCase {
    const char* name;
    MapBuilding building;
    const char* logic;  // on a 10 x 10 grid
};

const char* const kEmpty10 =
    "..........\n..........\n..........\n..........\n..........\n"
    "..........\n..........\n..........\n..........\n..........\n";

// The ring taken off explains the empty cases: width 2 at (5,5) covers 4 to 5, and one cell less
// on each side leaves nothing. Troop housing loses four on each side, so width 8 vanishes and
// width 10 at (9,9) keeps 4 to 5.
const FootprintCase kFootprintCases[] = {
    {"ordinary building: footprint less its outer ring", {5, 5, 6, 20101, 1, true},
     "..........\n.xxxx.....\n.xxxx.....\n.xxxx.....\n.xxxx.....\n..........\n..........\n..........\n..........\n"
     "..........\n"},
    {"ordinary building of width 2 marks nothing", {5, 5, 2, 20101, 1, true}, kEmpty10},
    {"wall piece: whole footprint", {5, 5, 2, 10301, 5, true},
     "..........\n..........\n..........\n..........\n....xx....\n....xx....\n..........\n..........\n..........\n"
     "..........\n"},
    {"small obstacle: whole footprint", {5, 5, 2, 90001, 10, true},
     "..........\n..........\n..........\n..........\n....xx....\n....xx....\n..........\n..........\n..........\n"
     "..........\n"},
    {"large obstacle: less its outer ring", {5, 5, 4, 90101, 10, true},
     "..........\n..........\n..........\n...xx.....\n...xx.....\n..........\n..........\n..........\n..........\n"
     "..........\n"},
    {"troop housing of width 8 marks nothing", {7, 7, 8, 30101, 0, true}, kEmpty10},
    {"troop housing of width 10: less four rings", {9, 9, 10, 30101, 0, true},
     "..........\n..........\n..........\n..........\n....xx....\n....xx....\n..........\n..........\n..........\n"
     "..........\n"},
    {"fallen building marks nothing", {5, 5, 6, 20101, 1, false}, kEmpty10},
    // Footprint -4..1; less its ring -3..0: only (0,0) lies on the grid.
    {"rectangle before the grid's start is cut, not moved", {1, 1, 6, 20101, 1, true},
     "x.........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n..........\n"
     "..........\n"},
    {"rectangle past the grid's end is cut", {11, 10, 6, 20101, 1, true},
     "..........\n..........\n..........\n..........\n..........\n..........\n.......xxx\n.......xxx\n.......xxx\n"
     ".......xxx\n"},
};

TEST(LogicMaps, FillsEachKindOfFootprint) {
    for (const FootprintCase& c : kFootprintCases) {
        MapData logic;
        // A new grid for each case, so no marks carry over from the one before.
        logic.init(10, 10);
        fillLogicMap(logic, {c.building});
        EXPECT_EQ(c.logic, draw(logic)) << c.name;
    }
}

TEST(LogicMaps, LaterBuildingsOverwriteEarlierOnes) {
    MapData logic;
    logic.init(4, 4);
    // The first building, less its ring, fills 1 to 2 on both axes, and the wall piece fills 0 to
    // 1. They share (1,1), where the later entry in the list must win.
    fillLogicMap(logic, {{3, 3, 4, 20101, 1, true}, {1, 1, 2, 10301, 5, true}});
    EXPECT_EQ(10301, logic.get(1, 1));
    EXPECT_EQ(20101, logic.get(2, 2));
}

// The growth starts from the whole footprint, without first taking off the ring as the logic map
// does: width 2 at (6,6) covers 5 to 6 and becomes 3 to 8. The trap and the obstacle sit in
// corners where any mark of theirs would show.
TEST(LogicMaps, NoDeployAreaGrowsEveryBuildingButTrapsAndObstacles) {
    MapData noDeploy;
    noDeploy.init(10, 10);
    fillNoDeployMap(noDeploy, {
                                  {6, 6, 2, 20101, 1, true},   // grown by two: 3..8
                                  {9, 0, 2, 50101, 9, true},   // trap: left out
                                  {0, 9, 2, 90001, 10, true},  // obstacle: left out
                              });
    EXPECT_EQ(rows({"..........", "..........", "..........", "...xxxxxx.", "...xxxxxx.", "...xxxxxx.",
                    "...xxxxxx.", "...xxxxxx.", "...xxxxxx.", ".........."}),
              draw(noDeploy));
    // The cells hold the building's own number, not just a flag.
    EXPECT_EQ(20101, noDeploy.get(3, 3));
}

TEST(LogicMaps, NoDeployAreaNearTheEdgeIsCut) {
    MapData noDeploy;
    noDeploy.init(6, 6);
    fillNoDeployMap(noDeploy, {{1, 1, 2, 20101, 1, true}});  // grown: -2..3
    EXPECT_EQ(rows({"xxxx..", "xxxx..", "xxxx..", "xxxx..", "......", "......"}), draw(noDeploy));
}

TEST(LogicMaps, FallenBuildingKeepsItsNoDeployAreaWhenAskedTo) {
    AStar astar;
    astar.initMaps(10, 10);
    MapData noDeploy;
    noDeploy.init(10, 10);
    std::vector<MapBuilding> base = {{5, 5, 4, 20101, 1, true}};
    // The building covers 2 to 5. The logic map keeps 3 to 4 of it, and the no-deploy area grows
    // to 0 to 7, which is why the two grids are probed at different cells.
    refurbishLogicMaps(astar, &noDeploy, base, {});
    ASSERT_EQ(20101, astar.logicMap.get(3, 3));
    ASSERT_EQ(20101, noDeploy.get(0, 0));

    base[0].standing = false;
    // A null pointer means the no-deploy map is left as it is, while the logic map is still
    // rebuilt and loses the fallen building.
    refurbishLogicMaps(astar, nullptr, base, {});
    EXPECT_EQ(0, astar.logicMap.get(3, 3));
    EXPECT_EQ(20101, noDeploy.get(0, 0));

    // Handing the map over rebuilds it from the current list, so the old marks have to be cleared
    // and not merely added to.
    refurbishLogicMaps(astar, &noDeploy, base, {});
    EXPECT_EQ(0, noDeploy.get(0, 0));
}

// A rebuild in battle recounts the reservations instead of zeroing them,
// so a unit that leaves its old destination afterwards never drives a
// count below zero.
TEST(LogicMaps, RebuildRecountsDestinations) {
    AStar astar;
    astar.initMaps(10, 10);
    // A cell listed twice is reserved by two units and must count as 2.
    const std::vector<MapCell> reserved = {{2, 3}, {2, 3}, {7, 7}};
    refurbishLogicMaps(astar, nullptr, {}, reserved);
    EXPECT_EQ(2, astar.destMap.get(2, 3));
    EXPECT_EQ(1, astar.destMap.get(7, 7));
    // sub returns the count after the change, so one unit leaving brings this cell to exactly 0.
    EXPECT_EQ(0, astar.destMap.sub(7, 7, 1));
    EXPECT_EQ(0, astar.destMap.get(5, 5));

    // An empty list removes the earlier counts, which shows that a rebuild replaces them instead
    // of adding to them.
    refurbishLogicMaps(astar, nullptr, {}, {});
    EXPECT_EQ(0, astar.destMap.get(2, 3));
}

TEST(MapData, ReadsAndWritesOffTheGridAreHarmless) {
    MapData map;
    EXPECT_EQ(0, map.get(0, 0));
    // Written before init, so there is no cell to hold it, and it must not turn up once the grid
    // exists.
    map.set(0, 0, 5);
    map.init(3, 2);
    map.set(-1, 0, 7);
    // One past the last column. In a grid stored row by row this position has the same index as
    // (0,1), so each coordinate must be checked by itself; the drawing below would show a stray
    // mark.
    map.set(3, 0, 7);
    map.set(0, 2, 7);
    // An ignored change returns 0, not the amount that would have been added.
    EXPECT_EQ(0, map.add(3, 1, 4));
    EXPECT_EQ(0, map.sub(-1, 1, 4));
    EXPECT_EQ(rows({"...", "..."}), draw(map));
    // On the grid, add and sub return the new value: 0 + 4 = 4, then 4 - 3 = 1.
    EXPECT_EQ(4, map.add(2, 1, 4));
    EXPECT_EQ(1, map.sub(2, 1, 3));
    EXPECT_FALSE(map.isValidPos(3, 0));
    EXPECT_TRUE(map.isValidPos(2, 1));
}

// Here x and y are the smallest corner, unlike a building's. Starting at (-2,-1) with size 4 by 3
// the rectangle spans x -2 to 1 and y -1 to 1, of which 0 to 1 on both axes remains. A zero or
// negative size fills nothing.
TEST(MapData, RectangleFillIsCutAtEveryEdge) {
    struct Case {
        int x, y, w, h;
        const char* drawn;
    };
    const Case cases[] = {
        {1, 1, 2, 1, "....\n.xx.\n....\n"},
        {-2, -1, 4, 3, "xx..\nxx..\n....\n"},
        {3, 2, 5, 5, "....\n....\n...x\n"},
        {-9, 0, 4, 3, "....\n....\n....\n"},
        {0, 0, 0, 3, "....\n....\n....\n"},
        {0, 0, 4, -1, "....\n....\n....\n"},
    };
    for (const Case& c : cases) {
        MapData map;
        map.init(4, 3);
        map.set(c.x, c.y, c.w, c.h, 9);
        EXPECT_EQ(c.drawn, draw(map)) << c.x << ',' << c.y << ' ' << c.w << 'x' << c.h;
    }
}

TEST(MapData, SecondInitStartsAfresh) {
    MapData map;
    map.init(2, 2);
    map.set(1, 1, 3);
    // A new shape as well as a second call: both dimensions must follow, and the old 3 must not
    // survive anywhere.
    map.init(3, 1);
    EXPECT_EQ(3, map.getWidth());
    EXPECT_EQ(1, map.getHeight());
    EXPECT_EQ(rows({"..."}), draw(map));
    // Afterwards the grid behaves as before its first init: no width, and reads give 0.
    map.release();
    EXPECT_EQ(0, map.getWidth());
    EXPECT_EQ(0, map.get(0, 0));
}

TEST(MapData, AssignTakesOnlyAWholeGrid) {
    MapData map;
    map.init(3, 1);
    const std::uint64_t before = map.revision();
    // The list must hold exactly width times height values, here 3.
    map.assign({1, 0, 2});
    EXPECT_EQ(rows({"x.x"}), draw(map));
    EXPECT_EQ(2, map.get(2, 0));
    EXPECT_GT(map.revision(), before);  // derived copies must see the change
    // Taken after the successful assign, so that the two refused ones can be shown to leave the
    // revision alone.
    const std::uint64_t assigned = map.revision();
    // One value too few, then one too many. Both are refused whole, with no partial copy and no
    // resizing.
    map.assign({3, 3});
    map.assign({3, 3, 3, 3});
    EXPECT_EQ(rows({"x.x"}), draw(map));
    EXPECT_EQ(assigned, map.revision());
}

}  // namespace
}  // namespace fort
