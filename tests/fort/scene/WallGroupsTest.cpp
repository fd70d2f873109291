#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "fort/building/Building_Wall.h"
#include "fort/map/AStar.h"
#include "fort/map/LogicMaps.h"
#include "fort/scene/WallCombo.h"
#include "fort/scene/WallMgr.h"
#include "fort/table/BuildingInfo.h"

namespace fort {
namespace {

// Wall pieces on a 20 x 20 grid with their wall-group labels kept current,
// as the scene keeps them: a piece that falls leaves the logic map, the
// labels are rebuilt, then the groups hear of it.
class WallGroups : public ::testing::Test {
protected:
    WallGroups() {
        info.id = 10301;
        info.buildingWidth = 2;
        info.buildingType = 5;
        info.hitpoints = 100;
        astar.initMaps(20, 20);
    }

    Building_Wall* piece(int x, int y) {
        engine::RefPtr<Building_Wall> wall(new Building_Wall(nullptr, info));
        wall->release();  // the RefPtr holds the only reference
        wall->BaseObj::setLogicPos(x, y);
        pieces.push_back(wall);
        return wall.get();
    }

    void relabel() {
        std::vector<MapBuilding> footprints;
        for (const auto& wall : pieces) {
            footprints.push_back({wall->getLogicX(), wall->getLogicY(), 2, 10301, 5, !wall->isEmptyHP()});
        }
        fillLogicMap(astar.logicMap, footprints);
        astar.rebuildMapArea_Wall();
    }

    void addAll() {
        relabel();
        for (const auto& wall : pieces) {
            groups.add(wall.get(), astar.wallAreaMap);
        }
    }

    void destroy(Building_Wall* wall) {
        wall->setHP(0);
        relabel();
        groups.removeWall(wall, astar.wallAreaMap);
    }

    // Group sizes in the manager's order.
    std::vector<int> sizes() const {
        std::vector<int> out;
        for (const auto& group : groups.groups()) {
            out.push_back(group->getCmbWallNums());
        }
        return out;
    }

    BuildingInfo info;
    AStar astar;
    WallMgr groups;
    std::vector<engine::RefPtr<Building_Wall>> pieces;
};

TEST_F(WallGroups, ConnectedPiecesFormOneGroup) {
    for (int x = 1; x <= 13; x += 2) {
        piece(x, 1);  // a row of seven
    }
    piece(5, 9);  // alone
    addAll();
    EXPECT_EQ((std::vector<int>{7, 1}), sizes());
    EXPECT_EQ(groups.groups()[0].get(), pieces[3]->wallCombo);
    EXPECT_EQ(groups.groups()[1].get(), pieces[7]->wallCombo);
}

// The pieces still connected to the first listed piece move to a new group
// appended to the manager; the others stay. Counts fall with every loss.
TEST_F(WallGroups, MiddlePieceSplitsTheGroup) {
    for (int x = 1; x <= 13; x += 2) {
        piece(x, 1);
    }
    addAll();
    WallCombo* const original = pieces[0]->wallCombo;
    destroy(pieces[3].get());
    EXPECT_EQ((std::vector<int>{3, 3}), sizes());
    EXPECT_EQ(nullptr, pieces[3]->wallCombo);
    EXPECT_EQ(original, pieces[4]->wallCombo);
    EXPECT_EQ(groups.groups()[1].get(), pieces[0]->wallCombo);
}

TEST_F(WallGroups, FirstPieceLostLeavesOneSmallerGroup) {
    for (int x = 1; x <= 13; x += 2) {
        piece(x, 1);
    }
    addAll();
    destroy(pieces[0].get());
    EXPECT_EQ((std::vector<int>{6}), sizes());
}

// A cross whose centre falls: its arms touch at the corners around the
// gap, and the labels join an arm with the one at its upper right (left
// with up, down with right), so two walls remain.
TEST_F(WallGroups, CentreOfACrossLeavesTheArmsTheLabelsJoin) {
    piece(9, 9);
    for (int d = 2; d <= 4; d += 2) {
        piece(9 - d, 9);
        piece(9 + d, 9);
        piece(9, 9 - d);
        piece(9, 9 + d);
    }
    addAll();
    ASSERT_EQ((std::vector<int>{9}), sizes());
    destroy(pieces[0].get());
    EXPECT_EQ((std::vector<int>{4, 4}), sizes());
    EXPECT_EQ(pieces[1]->wallCombo, pieces[3]->wallCombo);  // left and up
    EXPECT_EQ(pieces[2]->wallCombo, pieces[4]->wallCombo);  // right and down
}

// Two pieces of a row fall in one step: the first report splits the rest
// into every connected part (the second fallen piece alone among them),
// the second report takes that piece's group away.
TEST_F(WallGroups, TwoLossesInOneStepSplitIntoEveryPart) {
    for (int x = 1; x <= 13; x += 2) {
        piece(x, 1);
    }
    addAll();
    pieces[2]->setHP(0);
    pieces[4]->setHP(0);
    relabel();
    groups.removeWall(pieces[2].get(), astar.wallAreaMap);
    EXPECT_EQ((std::vector<int>{2, 2, 1, 1}), sizes());
    groups.removeWall(pieces[4].get(), astar.wallAreaMap);
    EXPECT_EQ((std::vector<int>{2, 2, 1}), sizes());
    EXPECT_EQ(pieces[0]->wallCombo, pieces[1]->wallCombo);
    EXPECT_EQ(pieces[5]->wallCombo, pieces[6]->wallCombo);
    EXPECT_NE(pieces[0]->wallCombo, pieces[3]->wallCombo);
}

TEST_F(WallGroups, LastPieceTakesItsGroupAlong) {
    Building_Wall* alone = piece(5, 5);
    addAll();
    destroy(alone);
    EXPECT_TRUE(groups.groups().empty());
    EXPECT_FALSE(groups.removeWall(alone, astar.wallAreaMap)) << "no group holds it any more";
}

TEST_F(WallGroups, CellsOfNoGroupAreNotConnected) {
    Building_Wall* a = piece(3, 3);
    Building_Wall* b = piece(7, 7);
    relabel();
    a->setHP(0);
    b->setHP(0);
    relabel();
    EXPECT_EQ(-1, astar.wallAreaMap.get(3, 3));
    EXPECT_FALSE(isConnectedWall(*a, *b, astar.wallAreaMap));
}

TEST_F(WallGroups, ClearAndDeletedPiecesLeaveNoDanglingGroup) {
    piece(1, 1);
    piece(3, 1);
    piece(5, 1);
    addAll();
    pieces.pop_back();  // the scene drops a piece
    EXPECT_EQ((std::vector<int>{2}), sizes());
    groups.clear();
    EXPECT_EQ(nullptr, pieces[0]->wallCombo);
    EXPECT_EQ(nullptr, pieces[1]->wallCombo);
}

}  // namespace
}  // namespace fort
