// Building the scene from the player state's records, building it again
// after a full reload, and refusing records that cannot stand.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/base/WeakPtr.h"
#include "support/LogCapture.h"

namespace {

using scene_test::SceneTest;

// Records go into the player state first and initScene turns them into buildings, so a record
// added later is not part of that build. Record and building point at each other, and at(x, y)
// finds a building by its tile. Checks that an object has been freed come after drain().
class SceneLifecycle : public SceneTest {};

TEST_F(SceneLifecycle, InitBuildsTheOwnBaseFromTheRecords) {
    // The reference is used after another addRecord, so adding a record must not move the earlier
    // ones.
    fort::UserBuildingInfo& townhall = addRecord(20101, 41, 41);
    fort::UserBuildingInfo& mine = addRecord(20501, 31, 35);
    initScene();
    ASSERT_EQ(scene().getBuildings().size(), 2u);
    EXPECT_EQ(townhall.building, at(41, 41));
    EXPECT_EQ(mine.building, at(31, 35));
    EXPECT_EQ(at(41, 41)->record, &townhall);
    EXPECT_EQ(at(41, 41)->placeState, fort::Building::kPlaced);
    EXPECT_EQ(scene().curBuilding, nullptr);
    EXPECT_TRUE(scene().isSceneReady());
    EXPECT_TRUE(scene().isInitialised());
    // Scene indices start at 1 here, not 0, and follow the order in which the records were added.
    EXPECT_EQ(at(41, 41)->sceneIndex, 1);
    EXPECT_EQ(at(31, 35)->sceneIndex, 2);
    EXPECT_FLOAT_EQ(scene().getScale(), scene().worldLayer()->scale());
}

TEST_F(SceneLifecycle, ASecondInitChangesNothing) {
    addRecord(20101, 41, 41);
    initScene();
    // Plain pointers are compared to show that the objects themselves survive; equal copies would
    // not pass.
    lumen::WorldSceneNode* world = scene().worldLayer();
    fort::Building* townhall = at(41, 41);
    initScene();
    EXPECT_EQ(scene().worldLayer(), world);
    EXPECT_EQ(at(41, 41), townhall);
    EXPECT_EQ(scene().getBuildings().size(), 1u);
}

TEST_F(SceneLifecycle, AFullReloadGetsANewWorldAndTheBaseAgain) {
    fort::UserBuildingInfo& townhall = addRecord(20101, 41, 41);
    initScene();
    // A weak pointer does not keep its object alive and reads as null once it is gone, while a raw
    // address could be reused by the new world.
    const engine::WeakPtr<lumen::WorldSceneNode> oldWorld = scene().worldLayer();
    const engine::WeakPtr<fort::Building> oldTownhall = at(41, 41);
    // The map touch layer lets the world go with its main scene.
    scene().release();
    drain();
    EXPECT_EQ(scene().worldLayer(), nullptr);
    initScene();
    ASSERT_NE(scene().worldLayer(), nullptr);
    EXPECT_NE(scene().worldLayer(), oldWorld.get());
    ASSERT_EQ(scene().getBuildings().size(), 1u);
    EXPECT_EQ(townhall.building, at(41, 41));
    drain();
    EXPECT_FALSE(oldTownhall) << "the old base went with the old world";
    EXPECT_EQ(at(41, 41)->getScene(), &scene());
}

TEST_F(SceneLifecycle, AClearedSceneIsBuiltAgainByTheNextInit) {
    fort::UserBuildingInfo& townhall = addRecord(20101, 41, 41);
    initScene();
    // Clearing cuts the record's link to its building but keeps the record, which is what lets the
    // next init build again instead of returning early.
    scene().clearScene();
    EXPECT_EQ(townhall.building, nullptr);
    initScene();
    EXPECT_EQ(townhall.building, at(41, 41));
}

TEST_F(SceneLifecycle, RecordsThatCannotStandAreRefusedAndLogged) {
    struct Case {
        const char* label;
        int bid, x, y;
        const char* reason;
    };
    // The tile is the footprint's largest corner. 20101 is six tiles wide, so at x = 3 it would
    // cover -2..3; 20501 is four wide, so at (40, 40) it covers 37..40, inside the town hall's
    // 36..41.
    const Case cases[] = {
        {"off the grid", 20501, 84, 10, "leaves the grid"},
        {"negative tile", 20501, -1, 10, "leaves the grid"},
        {"footprint past the corner", 20101, 3, 40, "leaves the grid"},
        {"overlapping the town hall", 20501, 40, 40, "overlaps"},
        {"unknown id", 77701, 20, 20, "no such id"},
    };
    addRecord(20101, 41, 41);
    std::vector<fort::UserBuildingInfo*> refused;
    for (const Case& c : cases) {
        refused.push_back(&addRecord(c.bid, c.x, c.y));
    }
    // This valid record follows the bad ones, so it stands only if a refusal does not stop the
    // rest of the build.
    addRecord(20601, 21, 21);
    // The capture has to exist before initScene, which is when the refusals are logged.
    testing_support::LogCapture log;
    initScene();
    EXPECT_EQ(scene().getBuildings().size(), 2u) << "the town hall and the storage stand";
    EXPECT_NE(at(21, 21), nullptr);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(refused[i]->building, nullptr);
        EXPECT_TRUE(log.contains(cases[i].reason));
    }
    EXPECT_EQ(scene().curBuilding, nullptr);
}

}  // namespace
