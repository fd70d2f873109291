#include "fort/battle/DeployArea.h"

#include <gtest/gtest.h>

#include "fort/map/MapData.h"

namespace {

// A 6 x 6 grid whose cells are marked where the picture has '#'.
fort::MapData gridOf(const char* const (&rows)[6]) {
    fort::MapData grid;
    grid.init(6, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            grid.set(x, y, rows[y][x] == '#' ? 7 : 0);
        }
    }
    return grid;
}

TEST(DeployAreaTest, EdgesAndInnerCornersGetTheirPieces) {
    // An L of cells: its outer edges, its corners and its inner corner.
    const fort::MapData grid = gridOf({
        "......",
        ".###..",
        ".###..",
        ".#####",
        ".#####",
        ".#####",
    });
    const struct {
        int x, y;
        const char* battle;
        const char* home;
    } cases[] = {
        {1, 1, "rt1001", "wt1001"},   // upper-left corner: above and left open
        {2, 1, "rt1000", "wt1000"},   // top edge
        {3, 2, "rt0100", "wt0100"},   // right edge of the upper arm
        {3, 3, "rtt1000", "wtt1000"}, // inner corner: only the upper-right diagonal open
        {5, 4, "rt0100", "wt0100"},   // the grid's edge counts as open
        {2, 4, "", ""},               // inside: no open side, no open diagonal
        {0, 0, "", ""},               // a free cell
        {5, 3, "rt1100", "wt1100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fort::noDeployPieceName(grid, c.x, c.y, true), c.battle) << c.x << "," << c.y;
        EXPECT_EQ(fort::noDeployPieceName(grid, c.x, c.y, false), c.home) << c.x << "," << c.y;
    }
}

TEST(DeployAreaTest, ACellWithThreeOpenSidesOrTwoOpenDiagonalsGetsNone) {
    const fort::MapData spur = gridOf({
        "......",
        ".#....",
        ".##...",
        "......",
        "..##..",
        "..##..",
    });
    EXPECT_EQ(fort::noDeployPieceName(spur, 1, 1, true), "");  // above, right and left open
    // Inside a 2 x 2 block every cell has two open sides.
    EXPECT_EQ(fort::noDeployPieceName(spur, 2, 4, true), "rt1001");
}

}  // namespace
