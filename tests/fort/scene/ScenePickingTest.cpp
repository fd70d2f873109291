// Exact picking through the tile mask, and the scene's sheet table.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "fort/scene/SceneResMgr.h"

namespace {

using fort::PlayerScene;
using scene_test::SceneTest;

// Checks that a screen-independent map point resolves to the tile whose diamond covers it, and
// that sheet loads are tallied per name. The two picking tests install the diamond mask before
// asking, because the fixture destroys the scene after each test. The sheet table is a separate
// singleton, which the fixture leaves alone.
class ScenePicking : public SceneTest {};

TEST_F(ScenePicking, ThePixelsOfATileDiamondPickThatTile) {
    scene().setTileMask(PlayerScene::diamondMask());
    struct Case {
        const char* label;
        int px, py;
        bool found;
        int x, y;
    };
    // Tile (0, 0)'s picture box starts at (2324, 3486); (10, 20)'s at (2604, 2856).
    const Case cases[] = {
        {"the middle of (0, 0)", 2324 + 28, 3486 + 21, true, 0, 0},
        {"the middle of (10, 20)", 2604 + 28, 2856 + 21, true, 10, 20},
        {"a box corner belongs to the neighbour", 2604 + 1, 2856 + 1, true, 11, 20},
        {"left of the grid", -1, 100, false, 0, 0},
        {"above the grid", 2352, 3528, false, 0, 0},
        {"the empty corner of the top tile", 2324 + 1, 3486 + 40, false, 0, 0},
    };
    // The box corner case: (2605, 2857) lies at offset (29, 22) in the box of (11, 20), which
    // starts at (2576, 2835), so it is near that tile's middle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts off the grid, so a hit that never wrote the tile cannot pass as (0, 0).
        engine::Vec2 tile(-1, -1);
        EXPECT_EQ(scene().countLogicPt(tile, c.px, c.py), c.found);
        if (c.found) {
            EXPECT_EQ(tile, engine::Vec2(c.x, c.y));
        }
    }
}

TEST_F(ScenePicking, MaskPixelsOutsideTheMaskAreNotInTheTile) {
    scene().setTileMask(PlayerScene::diamondMask());
    EXPECT_TRUE(scene().isInTile(28, 21));
    EXPECT_FALSE(scene().isInTile(0, 0));
    // The box is 56 x 42 pixels, so x = 56 and y = 42 are the first values past it.
    EXPECT_FALSE(scene().isInTile(56, 21));
    EXPECT_FALSE(scene().isInTile(-1, 21));
    EXPECT_FALSE(scene().isInTile(28, 42));
}

TEST_F(ScenePicking, SheetsAreCountedButTheSharedBuildingSheetIsNot) {
    fort::SceneResMgr& sheets = fort::SceneResMgr::getSingleton();
    // Drops counts left by earlier users of the singleton.
    sheets.clearRes();
    sheets.loadRes("building001");
    sheets.loadRes("bperson");
    sheets.loadRes("bperson");
    sheets.loadRes("hero");
    EXPECT_EQ(sheets.count("building001"), 0);
    EXPECT_EQ(sheets.count("bperson"), 2);
    EXPECT_EQ(sheets.count("hero"), 1);
    // Counts distinct names, not the three tallied loads.
    EXPECT_EQ(sheets.size(), 2u);
    sheets.freeRes("bperson");
    EXPECT_EQ(sheets.count("bperson"), 2) << "sheets stay until the scene is cleared";
    sheets.clearRes();
    EXPECT_EQ(sheets.size(), 0u);
}

}  // namespace
