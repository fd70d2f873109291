// Footprints, depth and the placing and moving states of a building.
#include <gtest/gtest.h>

#include "BuildingFixture.h"
#include "fort/building/Building_Normal.h"
#include "fort/object/SceneGrid.h"

namespace {

using building_test::BuildingTest;

// The static_cast is unchecked, so only a building that really is a Building_Normal may be passed
// in.
int bodyDepth(const fort::Building& building) {
    return static_cast<const fort::Building_Normal&>(building).look().body.get()->zOrder();
}

// A building's position is the corner cell with the largest x and y, and the footprint runs back
// from there: the mine at (40, 40) with 6 cells covers 35 to 40 on both axes, so 35 is inside
// while 34 and 41 are outside.
TEST_F(BuildingTest, FootprintCoversTheCellsUpToItsLargestCorner) {
    fort::Building& hall = add(20101, 20, 20);  // 2 x 2 tiles: 4 cells
    fort::Building& hut = add(20201, 10, 10);   // 1 x 1 tile: 2 cells
    fort::Building& mine = add(20301, 40, 40);  // 3 x 3 tiles: 6 cells
    struct Case {
        fort::Building* building;
        int x, y;
        bool selected, wide, inside;
    };
    const Case cases[] = {
        {&mine, 35, 35, false, false, true},  {&mine, 34, 40, false, false, false}, {&mine, 40, 40, false, false, true},
        {&mine, 41, 40, false, false, false}, {&hall, 17, 17, false, false, true},  {&hall, 16, 17, false, false, false},
        {&hut, 9, 10, false, false, true},    {&hut, 8, 10, false, false, false},
        // a selected 1 x 1 tile is grabbed one cell wider on every side
        {&hut, 8, 10, true, true, true},      {&hut, 11, 11, true, true, true},     {&hut, 7, 10, true, true, false},
        {&hut, 12, 10, true, true, false},    {&hut, 8, 10, true, false, false},    {&hut, 8, 10, false, true, false},
        // a wider building is never widened
        {&hall, 21, 20, true, true, false},
    };
    for (const Case& c : cases) {
        // The extra cell needs both a selected building and the wide flag: the hut covers 9 to 10,
        // so (8, 10) is a hit with both set and a miss with just one of them.
        scene.current = c.selected ? c.building : nullptr;
        EXPECT_EQ(c.building->isIn(c.x, c.y, c.wide), c.inside)
            << c.building->buildingId << " at " << c.x << "," << c.y << (c.selected ? " selected" : "");
    }
    scene.current = nullptr;

    struct Square {
        int x, y, size;
        bool shares;
    };
    // A square is given by its largest corner too. Size 6 at (45, 45) covers 40 to 45 and shares
    // the single cell (40, 40) with the mine, while size 6 at (46, 40) starts at x 41 and merely
    // lies beside it.
    const Square squares[] = {
        {40, 40, 6, true}, {34, 34, 6, false}, {35, 35, 2, true}, {46, 40, 6, false},
        {45, 45, 6, true}, {34, 46, 6, false}, {36, 41, 2, true}, {41, 41, 1, false},
    };
    for (const Square& c : squares) {
        EXPECT_EQ(mine.isOverlap(c.x, c.y, c.size), c.shares) << c.x << "," << c.y << " size " << c.size;
    }
    EXPECT_EQ(mine.getCenterPt(), engine::Vec2(37, 37));
    // The result is the squared distance from the centre, with no root taken: 40 - 37 = 3 and 35 -
    // 37 = -2 give 9 + 4 = 13.
    EXPECT_EQ(mine.countDistance(40, 35), 9 + 4);
}

TEST_F(BuildingTest, DepthFollowsTheCentreAndASelectedBuildingDrawsAboveAll) {
    struct Case {
        int id, x, y, depth;
    };
    // Depth is (centre x + centre y) * 4 + 10, where the centre is the corner less half the size
    // in cells: the 4-cell hall at (20, 20) has its centre at (18, 18) and gets 36 * 4 + 10 = 154.
    const Case cases[] = {
        {20101, 20, 20, (18 + 18) * 4 + 10},
        {20201, 1, 1, (0 + 0) * 4 + 10},
        {20201, 50, 10, (49 + 9) * 4 + 10},
        {20101, 83, 83, (81 + 81) * 4 + 10},
    };
    for (const Case& c : cases) {
        fort::Building& building = add(c.id, c.x, c.y);
        EXPECT_EQ(bodyDepth(building), c.depth) << c.id << " at " << c.x << "," << c.y;
        scene.current = &building;
        building.reorderMe(false);
        EXPECT_EQ(bodyDepth(building), fort::Building::kSelectedZ);
        scene.current = nullptr;
        building.reorderMe(false);
        EXPECT_EQ(bodyDepth(building), c.depth);
        // a piece of the selected wall line is drawn above too
        scene.line = {&building};
        building.reorderMe(false);
        EXPECT_EQ(bodyDepth(building), fort::Building::kSelectedZ);
        // Passing true ignores the selection: the building is still in scene.line here, yet it
        // gets its ordinary depth back.
        building.reorderMe(true);
        EXPECT_EQ(bodyDepth(building), c.depth);
        scene.line.clear();
    }
}

// A tap selects (the picture bounces) and the finger drags at once: the
// picture ends where the drag put the building, not back at its old place.
TEST_F(BuildingTest, APictureDraggedDuringItsSelectionBounceStaysWithTheBuilding) {
    fort::Building& hall = add(20101, 20, 20);
    const engine::Sprite& body = *static_cast<const fort::Building_Normal&>(hall).look().body.get();
    const engine::Vec2 home = body.position();
    const float scale = body.scaleX();
    scene.current = &hall;
    hall.chgSelMode(true);
    hall.onProc(16);
    hall.chgState(fort::Building::kMoving);
    hall.setLogicPos(30, 25);
    const engine::Vec2 dragged = body.position();
    // Without this the position checks below would prove nothing, as they would also pass for a
    // picture that had never left its old place.
    EXPECT_NE(dragged.x, home.x);
    // 60 steps of 16 ms make 960 ms. The bounce has to be over by then, because the scale is
    // compared with its value from before the selection.
    for (int step = 0; step < 60; ++step) {
        hall.onProc(16);
    }
    EXPECT_FLOAT_EQ(body.position().x, dragged.x);
    EXPECT_FLOAT_EQ(body.position().y, dragged.y);
    EXPECT_FLOAT_EQ(body.scaleX(), scale);
}

TEST_F(BuildingTest, GroundTileForEveryKindButWallsAndTrapsInBattle) {
    struct Case {
        int id;
        int mode;
        bool tile;
    };
    const Case cases[] = {
        {20101, fort::LogicInfo::kModeHome, true}, {20101, fort::LogicInfo::kModeRaid, true},
        {10301, fort::LogicInfo::kModeHome, false}, {50101, fort::LogicInfo::kModeHome, true},
        {50101, fort::LogicInfo::kModeRaid, false}, {50101, fort::LogicInfo::kModeReplay, false},
    };
    table_test::loadText(table, table_test::buildText({{{"ID", "50101"}, {"BuildingType", "9"}, {"BuildingWidth", "1"}}}));
    for (const Case& c : cases) {
        state().m_gameMode = c.mode;
        // Nothing removes the buildings of earlier cases, so their tiles stay and only the growth
        // during this add tells whether the new one brought a tile.
        const std::size_t before = scene.tiles->childCount();
        add(c.id, 30, 30);
        EXPECT_EQ(scene.tiles->childCount() > before, c.tile) << c.id << " in mode " << c.mode;
    }
}

TEST_F(BuildingTest, ANewBuildingShowsWhereItIsBlockedAndStartsItsCountdownWhenPlaced) {
    add(20101, 20, 20);
    fort::Building& mine = add(20301, 40, 40);
    scene.current = &mine;
    mine.chgState(fort::Building::kNew);
    // Empties the recorded calls, so that the exact list compared below holds only what the
    // setLogicPos call causes.
    scene.takeCalls();

    // From 22 the mine's 6 cells reach back to 17 and meet the hall's 17 to 20. Its centre is 22 -
    // 3 = 19, the point the expected button position starts from.
    mine.setLogicPos(22, 22);  // over the town hall
    ASSERT_NE(mine.blockTile, nullptr);
    EXPECT_EQ(mine.blockTile, scene.redTiles[2].get());  // the 3-tile red tile
    EXPECT_TRUE(mine.blockTile->isVisible());
    EXPECT_FALSE(mine.canBuildEx());
    const engine::Vec2 centre = fort::countScenePt(19, 19);
    const std::string buttons = "setBuildUIPos " + std::to_string(static_cast<int>(centre.x) + 28) + " " +
                                std::to_string(static_cast<int>(centre.y) + mine.getHeight());
    EXPECT_EQ(scene.takeCalls(), (std::vector<std::string>{buttons + " blocked", "showArrow 22 22 6"}));
    EXPECT_FALSE(mine.buildOK());
    EXPECT_EQ(mine.placeState, fort::Building::kNew);
    EXPECT_EQ(mine.remainSecs, 0);

    // Kept because blockTile becomes null once the place is free. The tile itself is held by
    // scene.redTiles and is only hidden, so the pointer stays valid.
    engine::Sprite* const red = mine.blockTile;
    mine.setLogicPos(30, 30);
    EXPECT_EQ(mine.blockTile, nullptr);
    EXPECT_FALSE(red->isVisible());
    EXPECT_TRUE(mine.canBuildEx());
    EXPECT_TRUE(mine.buildOK());
    EXPECT_EQ(mine.placeState, fort::Building::kPlaced);
    EXPECT_EQ(mine.totalSecs, 0);  // its row has no build time
    EXPECT_TRUE(sent().empty());   // a new building posts no move

    // The same with a build time, once while the scene still loads its buildings.
    for (const bool loaded : {false, true}) {
        // The two halls need separate places, as the first one is still there in the second round:
        // they cover x 67 to 70 and 57 to 60, so neither blocks the other.
        fort::Building& hall = add(20101, loaded ? 60 : 70, 60);
        scene.loaded = loaded;
        scene.current = &hall;
        hall.chgState(fort::Building::kNew);
        ASSERT_TRUE(hall.buildOK());
        // Placing succeeds either way, but the countdown of 3600 s starts only if the scene has
        // finished loading.
        EXPECT_EQ(hall.totalSecs, loaded ? 3600 : 0) << loaded;
        EXPECT_EQ(hall.remainSecs, loaded ? 3600 : 0) << loaded;
        scene.loaded = true;
    }
}

// Each successful buildOK leaves the record at the building's corner, but a request goes out only
// if that corner differs from where the move began. The requests are read after both moves, so a
// single one shows that the second move posted nothing.
TEST_F(BuildingTest, AMovedBuildingPostsItsMoveOnlyWhenItMoved) {
    fort::UserBuildingInfo record;
    record.x = 20;
    record.y = 20;
    fort::Building& hall = add(20101, 20, 20, &record);
    scene.current = &hall;

    hall.chgState(fort::Building::kMoving);
    hall.setLogicPos(30, 25);
    ASSERT_TRUE(hall.buildOK());
    EXPECT_EQ(record.x, 30);
    EXPECT_EQ(record.y, 25);
    EXPECT_EQ(hall.placeState, fort::Building::kPlaced);

    hall.chgState(fort::Building::kMoving);
    hall.setLogicPos(33, 33);
    hall.setLogicPos(30, 25);  // dragged back where it was
    ASSERT_TRUE(hall.buildOK());
    EXPECT_EQ(record.x, 30);

    const std::vector<std::string> requests = sent();
    ASSERT_EQ(requests.size(), 1u);
    // Positions are sent one higher than the record keeps them: the move from (20, 20) to (30, 25)
    // goes out as 21, 21 and 31, 26.
    EXPECT_NE(requests[0].find("ctrl=2&bx=21&by=21&ex=31&ey=26&msgnums="), std::string::npos) << requests[0];
    EXPECT_TRUE(hall.canMove());
    EXPECT_FALSE(add(90001, 70, 70).canMove());
}

}  // namespace
