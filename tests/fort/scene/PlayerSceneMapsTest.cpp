// The scene's logic maps follow its buildings: built with the base, after
// an edit, and in a battle without touching the no-deploy area.
#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace {

using fort::Building;
using scene_test::SceneTest;

class SceneMaps : public SceneTest {
protected:
    int logic(int x, int y) { return scene().getAStar().logicMap.get(x, y); }
    int noDeploy(int x, int y) { return scene().getNoDeployMap().get(x, y); }
};

TEST_F(SceneMaps, TheBaseMarksTheCellsItsBuildingsBlock) {
    addRecord(20101, 41, 41);  // footprint 36..41: the inner cells 37..40 are blocked
    addRecord(10301, 21, 21);  // a wall blocks its whole footprint
    addRecord(20201, 61, 61);  // 2 x 2 and no wall: nothing blocked
    initScene();
    struct Case {
        int x, y;
        int logic, noDeploy;
    };
    const Case cases[] = {
        {37, 37, 20101, 20101}, {40, 40, 20101, 20101}, {36, 38, 0, 20101}, {41, 41, 0, 20101},
        {34, 34, 0, 20101},     {33, 33, 0, 0},         {20, 20, 10301, 10301}, {21, 21, 10301, 10301},
        {61, 61, 0, 20201},     {63, 63, 0, 20201},     {64, 64, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logic(c.x, c.y), c.logic) << c.x << "," << c.y;
        EXPECT_EQ(noDeploy(c.x, c.y), c.noDeploy) << c.x << "," << c.y;
    }
    EXPECT_GT(scene().getAreaIndex(30, 30), 0) << "free cells carry an area";
    EXPECT_EQ(scene().getAreaIndex(38, 38), -1);
    EXPECT_EQ(scene().getAreaIndex(84, 0), -1);
}

TEST_F(SceneMaps, AMovedBuildingTakesItsCellsAlong) {
    addRecord(20101, 41, 41);
    initScene();
    Building* townhall = at(41, 41);
    scene().selectBuilding(townhall);
    townhall->setLogicPos(61, 61);
    townhall->buildTest();
    scene().buildCurBuilding();
    EXPECT_EQ(logic(38, 38), 0);
    EXPECT_EQ(logic(58, 58), 20101);
    EXPECT_EQ(noDeploy(38, 38), 0);
    EXPECT_EQ(noDeploy(58, 58), 20101);
}

TEST_F(SceneMaps, AFallenBuildingFreesItsCellsButKeepsTheNoDeployArea) {
    addRecord(20101, 41, 41);
    initScene();
    at(41, 41)->setHP(0);
    scene().onRefurbishLogicMap(true);
    EXPECT_EQ(logic(38, 38), 0);
    EXPECT_EQ(noDeploy(38, 38), 20101);
    scene().onRefurbishLogicMap(false);
    EXPECT_EQ(noDeploy(38, 38), 0);
}

}  // namespace
