// Wall lines: which run a selected piece belongs to, dragging, turning,
// putting down and sending back, the line's upgrade, and the wall chain.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "fort/building/Building_Wall.h"

namespace {

using fort::Building;
using scene_test::SceneTest;

using Tiles = std::vector<std::pair<int, int>>;

// The scene grows a line from curBuilding, then moves, turns, upgrades, puts down or resets its
// pieces together. Walls are two tiles wide, so neighbours in a run differ by 2 in one coordinate.
// While the line is up its pieces are kMoving; putting it down or resetting it empties the line
// and curBuilding.
class SceneWallLine : public SceneTest {
protected:
    // This adds records only, so it has to run before initScene.
    void walls(const Tiles& tiles, int bid = 10301) {
        for (const auto& tile : tiles) {
            addRecord(bid, tile.first, tile.second);
        }
    }

    // Selects the wall at the tile as the current building, then its line.
    void selectLineAt(int x, int y) {
        Building* piece = at(x, y);
        // A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_NE(piece, nullptr);
        // The piece must be current first, because selectWall_line builds the run around
        // curBuilding.
        scene().selectBuilding(piece);
        scene().selectWall_line();
    }

    Tiles line() const {
        Tiles tiles;
        // The tiles keep the line's own order, so comparing them checks the order as well as the
        // places.
        for (const fort::Building_Wall* piece : fort::PlayerScene::getSingleton().getSelectWall_line()) {
            tiles.emplace_back(piece->getLogicX(), piece->getLogicY());
        }
        return tiles;
    }
};

TEST_F(SceneWallLine, APieceSelectsTheLongerRunThroughIt) {
    struct Case {
        const char* label;
        Tiles walls;
        bool selectable;
        int dx, dy;
    };
    // dx and dy are the step from piece to piece, or -1 for both when there is no run. In the last
    // case x has 19 and 21 while y has 19, 21 and 23, so y wins; with three on each axis x is
    // preferred.
    const Case cases[] = {
        {"a lone wall", {{21, 21}}, false, -1, -1},
        {"walls four cells apart are no run", {{21, 21}, {25, 21}}, false, -1, -1},
        {"one neighbour along y", {{21, 21}, {21, 23}}, true, 0, 2},
        {"one neighbour along x", {{21, 21}, {19, 21}}, true, 2, 0},
        {"three along x and three along y: x", {{19, 21}, {21, 21}, {23, 21}, {21, 19}, {21, 23}}, true, 2, 0},
        {"longer along y", {{19, 21}, {21, 21}, {21, 19}, {21, 23}}, true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The scene goes before the records are cleared, because its buildings point at them.
        fort::PlayerScene::destroySingleton();
        state().m_myBuildings.clear();
        walls(c.walls);
        initScene();
        scene().curBuilding = at(21, 21);
        // Starting from 0 shows that the -1 of a refusal is really written.
        int dx = 0;
        int dy = 0;
        EXPECT_EQ(scene().canSelectWall_line(dx, dy), c.selectable);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        scene().curBuilding = nullptr;
    }
}

TEST_F(SceneWallLine, TheLineRunsFromItsSmallestCoordinate) {
    // The records are out of order on purpose. The wall at (23, 23) touches the line from the side
    // and must stay out of it.
    walls({{21, 25}, {21, 21}, {21, 23}, {21, 27}, {23, 23}});
    initScene();
    selectLineAt(21, 25);
    EXPECT_EQ(line(), (Tiles{{21, 21}, {21, 23}, {21, 25}, {21, 27}}));
    for (const fort::Building_Wall* piece : scene().getSelectWall_line()) {
        EXPECT_EQ(piece->placeState, Building::kMoving);
    }
    // The piece at (21, 23) covers 20..21 by 22..23, so any of its cells counts; (22, 22) belongs
    // to the wall beside the line.
    EXPECT_TRUE(scene().isInSelectWall_line(20, 22));
    EXPECT_FALSE(scene().isInSelectWall_line(22, 22));
}

TEST_F(SceneWallLine, ADraggedLineStaysWithinTheArea) {
    walls({{5, 21}, {7, 21}, {9, 21}});
    initScene();
    selectLineAt(7, 21);
    // Finger on the middle piece, to x = 3: the first piece would go to 1.
    scene().moveSelectWall_line(engine::Vec2(3, 21));
    // The line is pushed back as a whole by 2, from 1, 3, 5 to 3, 5, 7, so the gaps between its
    // pieces stay the same.
    EXPECT_EQ(line(), (Tiles{{3, 21}, {5, 21}, {7, 21}}));
    EXPECT_EQ(scene().curBuilding->getLogicX(), 5) << "no longer under the finger";
    scene().moveSelectWall_line(engine::Vec2(41, 81));
    EXPECT_EQ(line(), (Tiles{{39, 81}, {41, 81}, {43, 81}}));
}

TEST_F(SceneWallLine, TurningALineAroundAPiece) {
    struct Case {
        const char* label;
        Tiles walls;
        std::pair<int, int> pivot;
        Tiles turned;
    };
    // The selected piece keeps its place in the order. Turned around its first piece at (21, 79),
    // the second line would run from 79 to 87; the edge is 81, so it slides back by 6 to 73..81.
    const Case cases[] = {
        {"five along x around the middle", {{21, 41}, {23, 41}, {25, 41}, {27, 41}, {29, 41}}, {25, 41},
         {{25, 37}, {25, 39}, {25, 41}, {25, 43}, {25, 45}}},
        {"around an end at the edge", {{21, 79}, {23, 79}, {25, 79}, {27, 79}, {29, 79}}, {21, 79},
         {{21, 73}, {21, 75}, {21, 77}, {21, 79}, {21, 81}}},
        {"three along y around the middle", {{41, 21}, {41, 23}, {41, 25}}, {41, 23},
         {{39, 23}, {41, 23}, {43, 23}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fort::PlayerScene::destroySingleton();
        state().m_myBuildings.clear();
        walls(c.walls);
        initScene();
        selectLineAt(c.pivot.first, c.pivot.second);
        const Tiles before = line();
        scene().rotationSelectWall_line();
        EXPECT_EQ(line(), c.turned);
        // The case at the edge is left out: its slide moved the pivot off its tile, so further
        // turns need not lead back to the start.
        if (c.pivot.second != 79) {
            for (int turn = 0; turn < 3; ++turn) {
                scene().rotationSelectWall_line();
            }
            EXPECT_EQ(line(), before) << "four turns bring it back";
        }
    }
}

TEST_F(SceneWallLine, ALineThatDoesNotFitStaysUpAndGoesBackWhenReset) {
    addRecord(20601, 25, 25);  // covers 22..25
    walls({{21, 31}, {23, 31}, {25, 31}});
    initScene();
    selectLineAt(23, 31);
    // At y = 25 the pieces at x = 23 and 25 lie on the storage while the one at 21 is clear, yet
    // the whole line stays up.
    scene().moveSelectWall_line(engine::Vec2(23, 25));  // over the storage
    scene().downSelectWall_line();
    EXPECT_EQ(line().size(), 3u) << "still selected";
    EXPECT_EQ(line(), (Tiles{{21, 25}, {23, 25}, {25, 25}}));
    scene().resetSelectWall_line();
    EXPECT_TRUE(line().empty());
    EXPECT_NE(at(21, 31), nullptr);
    EXPECT_NE(at(25, 31), nullptr);
    EXPECT_EQ(scene().curBuilding, nullptr);
    for (const int x : {21, 23, 25}) {
        EXPECT_EQ(at(x, 31)->placeState, Building::kPlaced);
    }
}

TEST_F(SceneWallLine, ALineThatFitsIsPutDownWithItsMove) {
    walls({{21, 31}, {23, 31}, {25, 31}});
    initScene();
    selectLineAt(23, 31);
    scene().moveSelectWall_line(engine::Vec2(23, 41));
    scene().downSelectWall_line();
    EXPECT_TRUE(line().empty());
    EXPECT_EQ(scene().curBuilding, nullptr);
    for (const int x : {21, 23, 25}) {
        ASSERT_NE(at(x, 41), nullptr);
        // The record has to follow the move too, since the scene is built from records.
        EXPECT_EQ(at(x, 41)->record->y, 41);
    }
}

TEST_F(SceneWallLine, TheLinesUpgradeCountsOnlyPiecesTheTownHallAllows) {
    addRecord(20101, 61, 61);
    walls({{21, 31}, {23, 31}, {25, 31}});
    // This piece touches the others and joins the line, making four, but it adds nothing to the
    // price: 3 * 100 = 300.
    addRecord(10302, 27, 31);  // its next level needs town hall 2
    state().onRefurbishTownhall();
    state().m_myInfo.workers = 1;
    initScene();
    selectLineAt(23, 31);
    ASSERT_EQ(line().size(), 4u);
    EXPECT_EQ(scene().getUpdateWallPrice_line(), 3 * 100);
    // One gold short of the price, so nothing is upgraded.
    state().m_myInfo.gold = 299;
    EXPECT_EQ(scene().updateWall_Line(), 0) << "too little gold";
    state().m_myInfo.gold = 1000;
    state().m_myInfo.maxGold = 1000;
    EXPECT_EQ(scene().updateWall_Line(), 1);
    EXPECT_EQ(state().m_myInfo.gold, 700);
    EXPECT_EQ(at(21, 31)->buildingId, 10302);
    // The fourth piece keeps its level, while the three others have reached the same id.
    EXPECT_EQ(at(27, 31)->buildingId, 10302);
}

TEST_F(SceneWallLine, ChainDirections) {
    struct Case {
        int dx, dy, code;
    };
    // The codes are 0 for +x, 2 for -y, 4 for -x and 6 for +y. A diagonal or no distance at all
    // gives -1.
    const Case cases[] = {{-2, 0, 4}, {2, 0, 0}, {0, -2, 2}, {0, 2, 6}, {2, 2, -1}, {0, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(fort::PlayerScene::countDirWithWall(c.dx, c.dy), c.code);
        // The 9 is no valid result, so an output left unwritten would show up.
        int ox = 9;
        int oy = 9;
        fort::PlayerScene::countOffPosWithWall(c.code, ox, oy);
        // The offset is one tile while neighbouring walls are two apart, hence the doubling: code
        // 4 gives ox = -1, which matches dx = -2. Code -1 gives 0 on both axes.
        EXPECT_EQ(ox * 2, c.code < 0 ? 0 : (c.dx > 0 ? 2 : c.dx < 0 ? -2 : 0));
        EXPECT_EQ(oy * 2, c.code < 0 ? 0 : (c.dy > 0 ? 2 : c.dy < 0 ? -2 : 0));
    }
}

TEST_F(SceneWallLine, ANewWallProposesTheNextPieceAwayFromTheWallItTouches) {
    addRecord(20101, 61, 61);
    walls({{19, 21}});
    state().onRefurbishTownhall();
    state().m_myInfo.workers = 1;
    state().m_myInfo.gold = 1000;
    initScene();
    scene().setPosition(-1176, -882);
    // The existing wall lies at x = 19, so the chain runs towards +x and its next piece belongs at
    // 21 + 2 = 23.
    state().addBuilding(10301, 21, 21);  // next to the wall, on its +x side
    ASSERT_NE(scene().curBuilding, nullptr);
    int missing = 0;
    ASSERT_EQ(state().buildBuilding(scene().curBuilding, missing), 1);
    ASSERT_NE(scene().curBuilding, nullptr) << "the chain proposes a piece";
    EXPECT_EQ(scene().curBuilding->getLogicX(), 23);
    EXPECT_EQ(scene().curBuilding->getLogicY(), 21);
    // The proposed piece is not built yet; like any new building it waits as kNew.
    EXPECT_EQ(scene().curBuilding->placeState, Building::kNew);
}

}  // namespace
