/*
 * Tests the labelling that gives connected cells a common number, once for free cells
 * (rebuildMapArea into areaMap) and once for wall pieces (rebuildMapArea_Wall into wallAreaMap).
 * Both read the logic map, so each test fills that first, then rebuilds, then compares the labels
 * as text. Drawn maps pin down the odd corner rules, and random grids are checked against
 * labelPlainly, a slow version of the same scan. The exact numbers count, not just the grouping,
 * so the order of scanning and merging is part of what is tested.
 */
#include <gtest/gtest.h>

#include <random>

#include "MapFixture.h"
#include "fort/map/AStar.h"

namespace fort {
namespace {

using test::formatLabels;
using test::loadMap;

// One drawn map with its expected labels: a line for each row, numbers separated by blanks, and a
// dash for a cell that gets no label.
struct LabelCase {
    const char* name;
    std::vector<std::string> map;
    const char* labels;
};

std::string rows(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* line : lines) {
        out += std::string(line) + "\n";
    }
    return out;
}

// Cells are visited row by row. In the last case (1,1) first gets the new label 3; then (2,1)
// takes 2 from above, meets the 3 on its left, and the larger label gives way, so both end as 2.
const LabelCase kFreeAreaCases[] = {
    {"one open area", {"...", "..."}, "1 1 1\n1 1 1\n"},
    {"a wall splits the areas", {".#.", ".#.", ".#."}, "1 - 2\n1 - 2\n1 - 2\n"},
    {"areas joined below merge to the smaller label", {".#.", ".#.", "..."}, "1 - 1\n1 - 1\n1 1 1\n"},
    // (1,2) joins the label of its upper-right neighbour (2,1) across a
    // corner no path can cross.
    {"upper-right corner shares a label", {"##.#", "##.#", "..##", "####"}, "- - 1 -\n- - 1 -\n1 1 - -\n- - - -\n"},
    // (1,1): left and upper occupied, so a new label although (0,0) is free.
    {"upper-left corner starts a new label", {".#.", "#.."}, "1 - 2\n- 2 2\n"},
};

class FreeAreaTable : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FreeAreaTable, LabelsTheAreasAsDrawn) {
    AStar astar;
    loadMap(astar, GetParam().map);
    astar.rebuildMapArea();
    EXPECT_EQ(GetParam().labels, formatLabels(astar.areaMap));
}

// Shares the prefix AStar with the path table; the fixture name keeps the full test names apart.
INSTANTIATE_TEST_SUITE_P(AStar, FreeAreaTable, ::testing::ValuesIn(kFreeAreaCases),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(AStar, CornerSharingAreasAreStillApartForTheSearch) {
    AStar astar;
    const test::DrawnMap map = loadMap(astar, {"##D#", "##.#", "S.##", "####"});
    astar.rebuildMapArea();
    // The precondition of the test: (1,2) and (2,1) touch at a corner between two buildings and
    // share a label. An equal label therefore does not prove that a path exists, as the failing
    // search then shows.
    ASSERT_EQ(astar.getAreaIndex(map.startX, map.startY), astar.getAreaIndex(map.destX, map.destY));
    int toX = map.destX;
    int toY = map.destY;
    EXPECT_EQ(0, astar.search(map.startX, map.startY, toX, toY, 0, false, false, false, 30, 1));
}

// Here free cells and buildings both count as blocked. The piece at (2,2) starts as label 4, and
// (3,2), which took 2 from above, pulls it into group 2.
TEST(AStar, WallGroupsLabelOnlyWallPieces) {
    AStar astar;
    loadMap(astar, {"WW.W", "..#W", "W.WW"});
    astar.rebuildMapArea_Wall();
    EXPECT_EQ(rows({"1 1 - 2", "- - - 2", "3 - 2 2"}), formatLabels(astar.wallAreaMap));
}

TEST(AStar, AreaIndexOffTheGridIsMinusOne) {
    AStar astar;
    astar.initMaps();
    astar.rebuildMapArea();
    // Without arguments initMaps makes a grid whose last cell is (83,83), so 84 is the first
    // column outside.
    EXPECT_EQ(-1, astar.getAreaIndex(84, 0));
    EXPECT_EQ(-1, astar.getAreaIndex(0, -1));
    EXPECT_EQ(1, astar.getAreaIndex(83, 83));
    // The logic map itself reads 0 off the grid, the same as a free cell, so the -1 is what tells
    // a caller that the position is outside.
    EXPECT_EQ(0, astar.logicMap.get(84, 0));
}

// The labelling as its rules read: every merge relabels the visited cells
// of the larger label at once.
void labelPlainly(const MapData& logic, MapData& labels, bool walls) {
    const int w = labels.getWidth();
    const int h = labels.getHeight();
    labels.cleanup();
    // A number swallowed by a merge is not handed out again, so the final labels can have gaps.
    int next = 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int value = logic.get(x, y);
            // A wall piece is recognised by its value divided by 100, as 10301 / 100 = 103. For
            // the wall labelling everything else is blocked, free cells included.
            const bool blocked = walls ? value / 100 != 103 : value > 0;
            int index = 0;
            if (blocked) {
                index = -1;
            } else if (y > 0 && labels.get(x, y - 1) > 0) {
                index = labels.get(x, y - 1);
            } else if (x > 0 && labels.get(x - 1, y) > 0) {
                index = labels.get(x - 1, y);
            }
            // The increment runs only when the cell is open and has no labelled neighbour above or
            // to the left, so blocked cells use up no numbers.
            labels.set(x, y, index != 0 ? index : next++);
            const int q = labels.get(x - 1, y);
            if (labels.get(x, y) <= 0 || x == 0 || y == 0 || q <= 0) {
                continue;
            }
            int p = 0;
            // The first labelled cell wins, in the order above, upper left, upper right. In the
            // last column the upper right lies off the grid, reads 0 and is skipped.
            for (const int candidate : {labels.get(x, y - 1), labels.get(x - 1, y - 1), labels.get(x + 1, y - 1)}) {
                if (candidate > 0) {
                    p = candidate;
                    break;
                }
            }
            if (p <= 0 || p == q) {
                continue;
            }
            const int larger = std::max(p, q);
            const int smaller = std::min(p, q);
            // Covers the full rows above and the current row up to x, which are the cells labelled
            // so far.
            for (int vy = 0; vy <= y; ++vy) {
                for (int vx = 0; vx < (vy < y ? w : x + 1); ++vx) {
                    if (labels.get(vx, vy) == larger) {
                        labels.set(vx, vy, smaller);
                    }
                }
            }
        }
    }
}

TEST(AStar, LabelsAgreeWithPlainRelabellingOnRandomGrids) {
    std::mt19937 random(77u);
    AStar astar;
    MapData plain;
    for (int round = 0; round < 400; ++round) {
        const int w = 3 + static_cast<int>(random() % 30);
        const int h = 3 + static_cast<int>(random() % 30);
        astar.initMaps(w, h);
        // labelPlainly takes its bounds from the label grid, so this must have the size of the
        // finder's maps.
        plain.init(w, h);
        const int density = static_cast<int>(random() % 60);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int roll = static_cast<int>(random() % 100);
                if (roll < density) {
                    // Odd rolls make wall pieces and even ones buildings, so the same grid gives
                    // both labellings something to group.
                    astar.logicMap.set(x, y, roll % 2 ? test::kFixtureWall : test::kFixtureBuilding);
                }
            }
        }
        astar.rebuildMapArea();
        labelPlainly(astar.logicMap, plain, false);
        ASSERT_EQ(formatLabels(plain), formatLabels(astar.areaMap)) << "round " << round;
        astar.rebuildMapArea_Wall();
        labelPlainly(astar.logicMap, plain, true);
        ASSERT_EQ(formatLabels(plain), formatLabels(astar.wallAreaMap)) << "round " << round;
    }
}

}  // namespace
}  // namespace fort
