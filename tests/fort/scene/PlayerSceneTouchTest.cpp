// Touch routing in the own base and elsewhere: pans, taps that select,
// drags in odd steps, taps off the grid, the long press of the tick.
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace {

using fort::Building;
using scene_test::SceneTest;

// A touch begins at a screen point, and the later calls pass the offset from that point, not a new
// position. From there it becomes a tap, a pan of the map or a drag of the current building,
// depending on how far it went and what lay under it; step() adds the long press. screenOf turns
// tiles into screen points for the camera as it stands, so it is asked again after a pan.
class SceneTouch : public SceneTest {
protected:
    // The base is built in the constructor, so each test starts with its own town hall and mine.
    SceneTouch() {
        addRecord(20101, 41, 41);
        addRecord(20501, 31, 31);  // covers 28..31
        initScene();
    }

    // One finger: down at a point, moved by an offset, lifted there.
    void touch(engine::Vec2 at, engine::Vec2 offset) {
        scene().onTouchBegan(static_cast<int>(at.x), static_cast<int>(at.y));
        scene().onTouchMoved(static_cast<int>(offset.x), static_cast<int>(offset.y));
        // The lift repeats the offset of the move, so it adds no movement of its own.
        scene().onTouchEnded(static_cast<int>(offset.x), static_cast<int>(offset.y));
    }

    // This looks the mine up by its first tile, so a test that drags it away has to keep the
    // pointer instead.
    Building* mine() { return at(31, 31); }
};

TEST_F(SceneTouch, ATapThatMovedLittleSelectsTheBuildingUnderIt) {
    struct Case {
        float dx, dy;
        bool selects;
    };
    // Offsets from the middle of the mine; the lift-off point must still be on it.
    const Case cases[] = {{0, 0, true}, {15, 0, true}, {0, -15, true}, {25, 0, false}, {0, 25, false}, {-21, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // A case that selected the mine leaves it movable, and the next touch would then drag it
        // instead of testing the tap.
        scene().unselectCurBuilding();
        // The touch starts half the offset before the middle and ends half past it. An offset of
        // 25 runs from -12.5 to 12.5, so both ends stay on the mine and only the distance decides:
        // 15 still counts as a tap, 21 does not.
        const engine::Vec2 down = screenOf(29.5f, 29.5f) - engine::Vec2(c.dx, c.dy) * 0.5f;
        touch(down, engine::Vec2(c.dx, c.dy));
        if (c.selects) {
            EXPECT_EQ(scene().curBuilding, mine());
            EXPECT_EQ(mine()->placeState, Building::kMoving);
        } else {
            EXPECT_EQ(scene().curBuilding, nullptr);
            EXPECT_EQ(mine()->placeState, Building::kPlaced);
        }
    }
}

TEST_F(SceneTouch, APanMovesTheCameraByTheFinger) {
    const engine::Vec2 before = scene().worldLayer()->position();
    // No building stands at (60, 60), so the finger moves the map.
    touch(screenOf(60, 60), engine::Vec2(30, -20));
    // Whole points: the world moves to the truncated sum.
    EXPECT_EQ(scene().worldLayer()->position(), engine::Vec2(static_cast<float>(static_cast<int>(before.x + 30)),
                                                             static_cast<float>(static_cast<int>(before.y - 20))));
    EXPECT_EQ(scene().curBuilding, nullptr);
}

TEST_F(SceneTouch, ADraggedBuildingMovesInStepsOfTwoTilesAndStaysInTheArea) {
    touch(screenOf(29.5f, 29.5f), engine::Vec2());
    ASSERT_EQ(scene().curBuilding, mine());
    // Finger on the building, dragged one tile at a time along x.
    const float zoom = scene().getScale();
    // The earlier tap only selected the mine. A second touch that starts on the selected building
    // is what begins the drag.
    scene().onTouchBegan(static_cast<int>(screenOf(29.5f, 29.5f).x), static_cast<int>(screenOf(29.5f, 29.5f).y));
    Building* building = mine();
    ASSERT_TRUE(building->dragging);
    std::vector<int> xs = {building->getLogicX()};
    // Each offset is the whole way from the start, not a step from the last one. Sixty tiles from
    // 31 would end at 91, so the last part of the loop pushes against the edge at 81.
    for (int tiles = 1; tiles <= 60; ++tiles) {
        // Tile x grows to the lower left: 28 points left and 21 down a tile.
        const engine::Vec2 offset(-28.0f * zoom * static_cast<float>(tiles), -21.0f * zoom * static_cast<float>(tiles));
        scene().onTouchMoved(static_cast<int>(offset.x), static_cast<int>(offset.y));
        // Only changes are kept. A one-tile move may leave the building where it is, because its
        // corner stays on odd tiles: 31, 33, 35 and so on.
        if (xs.back() != building->getLogicX()) {
            xs.push_back(building->getLogicX());
        }
        EXPECT_EQ(building->getLogicX() % 2, 1);
        EXPECT_TRUE(fort::PlayerScene::isValidBuildingPos(building->getLogicX(), building->getLogicY(), 4));
    }
    EXPECT_EQ(xs.front(), 31);
    EXPECT_EQ(xs.back(), 81) << "the edge of the buildable area";
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_EQ(xs[i] - xs[i - 1], 2);
    }
    EXPECT_EQ(building->getLogicY(), 31);
}

TEST_F(SceneTouch, ATapOffTheGridDropsAMovingBuildingButNotANewOne) {
    touch(screenOf(29.5f, 29.5f), engine::Vec2());
    ASSERT_EQ(scene().curBuilding, mine());
    scene().setPosition(0, 0);  // the grid's left corner on screen; the lower left is off it
    touch(engine::Vec2(2, 2), engine::Vec2());
    EXPECT_EQ(scene().curBuilding, nullptr);
    EXPECT_EQ(mine()->placeState, Building::kPlaced);

    fort::UserBuildingInfo& record = addRecord(20601, -1, -1, -1);
    // The camera goes back over the grid first, because the new building needs a free spot near
    // the screen centre; (0, 0) afterwards puts the tap off the grid again.
    scene().setPosition(-1176, -882);
    Building* fresh = scene().addBuildingEx(20601, &record);
    ASSERT_NE(fresh, nullptr);
    scene().setPosition(0, 0);
    touch(engine::Vec2(2, 2), engine::Vec2());
    EXPECT_EQ(scene().curBuilding, fresh) << "a new building waits for its buttons";
    EXPECT_EQ(fresh->placeState, Building::kNew);
}

TEST_F(SceneTouch, OutsideTheOwnBaseATapSelectsNothing) {
    for (const int mode : {fort::LogicInfo::kModeReplay, fort::LogicInfo::kModeVisit, fort::LogicInfo::kModeDefenceStage}) {
        SCOPED_TRACE(mode);
        state().m_gameMode = mode;
        // Each mode pans the map, so the start is set again: -1100 + 12 gives -1088 every time.
        scene().setPosition(-1100, -800);
        // A move of 12 is short enough to select in the own base, so it is the mode that makes
        // this a pan.
        touch(screenOf(29.5f, 29.5f), engine::Vec2(12, 0));
        EXPECT_EQ(scene().curBuilding, nullptr);
        EXPECT_EQ(scene().worldLayer()->position(), engine::Vec2(-1088, -800)) << "the map pans";
    }
}

TEST_F(SceneTouch, ALongPressSelectsTheBuildingAndTheFingerDragsIt) {
    struct Case {
        float drift;
        bool selects;
    };
    const Case cases[] = {{0, true}, {18, true}, {25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drift);
        scene().unselectCurBuilding();
        // curBuilding also holds a tap that is merely pending, so it is emptied as well to let
        // each case start from nothing.
        scene().curBuilding = nullptr;
        const engine::Vec2 down = screenOf(29.5f, 29.5f);
        scene().onTouchBegan(static_cast<int>(down.x), static_cast<int>(down.y));
        ASSERT_EQ(scene().curBuilding, mine()) << "the pending tap";
        scene().onTouchMoved(static_cast<int>(c.drift), 0);
        // 448 ms are 28 steps of 16 ms. The 29th reaches 464 ms, so the long press falls due
        // between the two.
        for (int ms = 0; ms < 448; ms += 16) {
            scene().step(16);
        }
        EXPECT_EQ(mine()->placeState, Building::kPlaced) << "not yet at 448 ms";
        scene().step(16);
        // A drift of 18 still counts as holding still; 25 has become a pan and cancels the press.
        EXPECT_EQ(mine()->placeState == Building::kMoving, c.selects);
        EXPECT_EQ(mine()->dragging, c.selects);
        scene().onTouchEnded(static_cast<int>(c.drift), 0);
    }
}

}  // namespace
