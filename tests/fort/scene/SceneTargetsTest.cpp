// The scene's target, path and wall operations on a real scene: buildings
// from player records, units in the scene's lists.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/base/RefPtr.h"
#include "fort/building/Building_Wall.h"
#include "fort/scene/WallCombo.h"
#include "fort/scene/WallMgr.h"
#include "fort/unit/Person.h"
#include "fort/unit/SoldierInfo.h"

namespace {

using fort::Building;
using fort::Building_Wall;
using fort::Person;

class SceneTargets : public scene_test::SceneTest {
protected:
    SceneTargets() {
        soldier.ID = 10101;
        soldier.Hitpoints = 100;
        soldier.Speed = 100;
        soldier.AttackRange = 80;  // one cell
        soldier.AttackSpeed = 1000;
        soldier.Damage = 10;
        bird = soldier;
        bird.ID = 10901;
        bird.IsFlying = 1;
    }

    // A unit standing on a cell, listed with its side.
    Person* addUnit(int x, int y, int side, const fort::SoldierInfo& info) {
        const engine::RefPtr<Person> unit(new Person(&scene(), info, side));
        unit->release();  // the scene's list holds it from here
        unit->unitId = info.ID;
        unit->BaseObj::setLogicPos(x, y);
        scene().addToPersons(unit.get());
        return unit.get();
    }

    // The town hall (footprint 36..41) inside a closed ring of 24 wall
    // pieces (cells 32..45); the walls' groups built as for a raided base.
    void buildRingedTownHall() {
        addRecord(20101, 41, 41);
        for (int c = 33; c <= 45; c += 2) {
            addRecord(10301, c, 33);
            addRecord(10301, c, 45);
        }
        for (int c = 35; c <= 43; c += 2) {
            addRecord(10301, 33, c);
            addRecord(10301, 45, c);
        }
        initScene();
        scene().refurbishAllWall();
    }

    static std::pair<int, int> cell(engine::Vec2 v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }

    fort::SoldierInfo soldier;
    fort::SoldierInfo bird;
};

TEST_F(SceneTargets, OpenTownHallGivesEachUnitItsOwnRingCell) {
    addRecord(20101, 41, 41);
    initScene();
    Person* const first = addUnit(20, 38, Person::kAttacker, soldier);
    Person* const second = addUnit(20, 38, Person::kAttacker, soldier);
    ASSERT_TRUE(scene().nextAttackBuilding(first, false, false));
    ASSERT_TRUE(scene().nextAttackBuilding(second, false, false));
    EXPECT_EQ(at(41, 41), first->target.get());
    EXPECT_EQ(at(41, 41), second->target.get());
    EXPECT_EQ(std::make_pair(36, 38), cell(first->destTile));
    // (36, 37) and (36, 39) are equally near; the first in column order.
    EXPECT_EQ(std::make_pair(36, 37), cell(second->destTile));
    EXPECT_FALSE(first->path.empty());
    EXPECT_FLOAT_EQ(6.5f, first->retargetTimer);
}

// The ring holds: the search ends at the cell nearest the hall, the wall
// piece in the way becomes the target and its attack tile the footprint
// cell (32, 38) nearest that cell; the unit drops the path's last cell for a
// two-cell target and so walks to (31, 38), which it reserves.
TEST_F(SceneTargets, RingedTownHallMakesAWallPieceTheTarget) {
    buildRingedTownHall();
    Building_Wall* const piece = dynamic_cast<Building_Wall*>(at(33, 39));
    ASSERT_NE(nullptr, piece);
    ASSERT_NE(nullptr, piece->wallCombo);
    EXPECT_EQ(24, piece->wallCombo->getCmbWallNums());

    Person* const unit = addUnit(20, 38, Person::kAttacker, soldier);
    ASSERT_TRUE(scene().nextAttackBuilding(unit, false, false));
    EXPECT_EQ(piece, unit->target.get());
    EXPECT_EQ(std::make_pair(31, 38), cell(unit->destTile));
    ASSERT_FALSE(unit->path.empty());
    EXPECT_EQ(fort::PathNode(31, 38), unit->path.back());
    for (const fort::PathNode& node : unit->path) {
        EXPECT_EQ(0, scene().getAStar().logicMap.get(node.x, node.y)) << node.x << ',' << node.y;
    }
}

TEST_F(SceneTargets, FallenPieceOpensTheRingAndShrinksItsGroup) {
    buildRingedTownHall();
    const fort::AStar& astar = scene().getAStar();
    ASSERT_NE(astar.getAreaIndex(20, 38), astar.getAreaIndex(35, 38));
    Building_Wall* const piece = dynamic_cast<Building_Wall*>(at(33, 39));
    Building_Wall* const neighbour = dynamic_cast<Building_Wall*>(at(33, 41));
    piece->setHP(0);
    scene().onRefurbishLogicMap(true);
    scene().removeWall(piece);
    scene().onDestoryWall();
    EXPECT_EQ(astar.getAreaIndex(20, 38), astar.getAreaIndex(35, 38));
    EXPECT_EQ(nullptr, piece->wallCombo);
    EXPECT_EQ(23, neighbour->wallCombo->getCmbWallNums());
    EXPECT_EQ(1u, fort::WallMgr::getSingleton().groups().size());
}

TEST_F(SceneTargets, LineOfAttackIsBlockedByTheRing) {
    buildRingedTownHall();
    EXPECT_TRUE(scene().hasWall(20, 38, 38.0f, 38.0f, at(41, 41)));
    EXPECT_FALSE(scene().hasWall(20, 20, 25.0f, 25.0f, nullptr));
    EXPECT_FALSE(scene().hasWall(31, 38, 33.0f, 38.0f, at(33, 39))) << "the piece attacked does not block";
}

TEST_F(SceneTargets, PathsWalkersAndFliers) {
    initScene();
    Person* const walker = addUnit(10, 10, Person::kAttacker, soldier);
    ASSERT_TRUE(scene().setPersonPath(walker, 13, 10, 30));
    ASSERT_EQ(3u, walker->path.size()) << "the own cell is left out";
    EXPECT_EQ(fort::PathNode(13, 10), walker->path.back());
    Person* const flier = addUnit(10, 10, Person::kAttacker, bird);
    ASSERT_TRUE(scene().setPersonPath(flier, 14, 12, 0));
    EXPECT_EQ((std::deque<fort::PathNode>{{11, 11}, {12, 12}, {13, 12}, {14, 12}}), flier->path);
}

TEST_F(SceneTargets, UnitListsAnswerTheUnitQueries) {
    initScene();
    Person* const first = addUnit(10, 10, Person::kAttacker, soldier);
    Person* const second = addUnit(10, 10, Person::kAttacker, soldier);
    Person* const defender = addUnit(14, 10, Person::kDefender, soldier);
    EXPECT_TRUE(scene().canStop(first));
    EXPECT_FALSE(scene().canStop(second));
    EXPECT_EQ(first, scene().findNearPerson(14, 10, 0, 5, 0, Person::kAttacker, -1));
    EXPECT_EQ(nullptr, scene().findNearPerson(14, 10, 0, 1, 0, Person::kAttacker, -1)) << "4 cells > 2 x 1";
    EXPECT_EQ(first, scene().nextAttackPerson_Hero(14, 10, false));
    EXPECT_TRUE(scene().hasPerson(defender, true));
    defender->placement = Person::Released;
    EXPECT_FALSE(scene().hasPerson(defender, false));
    EXPECT_TRUE(scene().nextAttackPerson(addUnit(16, 10, Person::kDefender, soldier), false));
}

}  // namespace
