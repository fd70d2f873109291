// The scene's building set: look-ups by kind and level, records that change
// or go, clearing, the bases built again, and the pause's reminders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/base/WeakPtr.h"
#include "fort/building/Building_HeroTower.h"
#include "fort/scene/BuildReminders.h"

namespace {

using fort::Building;
using scene_test::SceneTest;

// The tests add records to the state first, then initScene builds an object for each; at() finds
// the object standing on a tile. A record outlives its object and points to it through its
// building field.
class SceneBuildingSet : public SceneTest {};

TEST_F(SceneBuildingSet, LookUpsByKindAndLevel) {
    // Town halls of levels 1 and 2 (the level-2 one still upgrading), two walls.
    addRecord(20101, 11, 11);
    // The fourth argument 1 marks a building still under construction, which tells the plain
    // look-ups from the completed ones.
    addRecord(20102, 21, 21, 1);
    addRecord(10301, 31, 31);
    addRecord(10302, 33, 31, 1);
    addRecord(10302, 35, 31);
    initScene();
    struct Case {
        const char* what;
        int got, expected;
    };
    // An id is kind * 100 + level: 20102 is kind 201, level 2. A building under upgrade counts as
    // working at the level below, so 10301 or higher finds all three walls, while 10302 or higher
    // finds only the one at (35, 31).
    const Case cases[] = {
        {"level of 201", scene().findBuildingLevel(201), 2},
        {"completed level of 201", scene().findBuildingCompleteLevel(201), 1},
        {"count of 103", scene().findBuildingNums(103), 3},
        {"working 103", scene().findBuildingCompleteNums(103), 2},
        {"10301 working or higher", scene().findBuildingCompleteNumsEx(10301), 3},
        {"10302 working or higher", scene().findBuildingCompleteNumsEx(10302), 1},
        {"level of 205 (none)", scene().findBuildingLevel(205), 0},
        {"completed level of 205 (none)", scene().findBuildingCompleteLevel(205), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    EXPECT_EQ(scene().findBuildingByType(201), at(21, 21)) << "the higher level first";
    EXPECT_EQ(scene().findBuilding(10302), at(33, 31)) << "the first of the id";
    EXPECT_EQ(scene().findBuilding(20501), nullptr);
    EXPECT_EQ(scene().findBuildingWithIndex(2), at(21, 21));
    EXPECT_EQ(scene().findBuildingWithIndex(99), nullptr);
    EXPECT_EQ(scene().findPersonWithIndex(5, 1), nullptr) << "only sides 0 and 1";
}

TEST_F(SceneBuildingSet, AFinishedUpgradeReplacesTheObjectAndKeepsItSelected) {
    fort::UserBuildingInfo& record = addRecord(20101, 41, 41);
    addRecord(20501, 21, 21);
    initScene();
    const engine::WeakPtr<Building> old = at(41, 41);
    scene().selectBuilding(old.get());
    const int serial = state().m_buildingSerial;
    record.bid = 20102;
    Building* upgraded = scene().onUpdateBuilding(&record);
    // The replaced object may be kept until the pending releases run, so the weak pointer is
    // checked only after them.
    drain();
    EXPECT_FALSE(old) << "the old object is gone";
    ASSERT_NE(upgraded, nullptr);
    EXPECT_EQ(upgraded, at(41, 41));
    EXPECT_EQ(upgraded->buildingId, 20102);
    EXPECT_EQ(scene().curBuilding, upgraded);
    // The replacement takes over the selection, hence kMoving and not the kPlaced of an unselected
    // building.
    EXPECT_EQ(upgraded->placeState, Building::kMoving);
    EXPECT_EQ(upgraded->sceneIndex, serial + 1) << "a new running index";
    EXPECT_EQ(record.building, upgraded);
    EXPECT_EQ(scene().getBuildings().size(), 2u);
}

TEST_F(SceneBuildingSet, AnUpgradedHeroBuildingKeepsItsHealingProgress) {
    fort::UserBuildingInfo& record = addRecord(30701, 21, 21);
    initScene();
    auto* tower = dynamic_cast<fort::Building_HeroTower*>(at(21, 21));
    ASSERT_NE(tower, nullptr);
    // The progress is set on the object, not in the record, so the replacement must be handed it:
    // bag 7, 30 of 120 done.
    tower->setRecoverHPInfo(7, 30, 120);
    record.bid = 30702;
    scene().onUpdateBuilding(&record);
    auto* upgraded = dynamic_cast<fort::Building_HeroTower*>(at(21, 21));
    ASSERT_NE(upgraded, nullptr);
    EXPECT_NE(upgraded, tower);
    EXPECT_EQ(upgraded->recoverBagId, 7);
    EXPECT_EQ(upgraded->recoverStep, 30);
    EXPECT_EQ(upgraded->recoverTotal, 120);
}

TEST_F(SceneBuildingSet, ARecordThatGoesTakesItsObjectAlong) {
    fort::UserBuildingInfo& mine = addRecord(20501, 21, 21);
    addRecord(20101, 41, 41);
    initScene();
    scene().selectBuilding(at(21, 21));
    scene().onRemoveBuilding(&mine);
    EXPECT_EQ(at(21, 21), nullptr);
    EXPECT_EQ(scene().curBuilding, nullptr);
    EXPECT_EQ(mine.building, nullptr);
    // A record that never got an object: removing it must change nothing, and updating it must
    // give null rather than build one.
    fort::UserBuildingInfo stranger;
    stranger.x = 5;
    stranger.y = 5;
    scene().onRemoveBuilding(&stranger);  // nothing stands there
    EXPECT_EQ(scene().onUpdateBuilding(&stranger), nullptr);
    EXPECT_EQ(scene().getBuildings().size(), 1u);
}

TEST_F(SceneBuildingSet, ClearingLetsEveryRecordGoAndGoingHomeBuildsTheBaseAgain) {
    fort::UserBuildingInfo& townhall = addRecord(20101, 41, 41);
    fort::UserBuildingInfo& mine = addRecord(20501, 21, 21);
    initScene();
    // Only the objects go; both records stay in the state with their tiles, so onGoHome can build
    // from them again.
    scene().clearScene();
    EXPECT_TRUE(scene().getBuildings().empty());
    EXPECT_EQ(townhall.building, nullptr);
    EXPECT_EQ(mine.building, nullptr);
    EXPECT_EQ(scene().curBuilding, nullptr);
    scene().onGoHome();
    EXPECT_EQ(scene().getBuildings().size(), 2u);
    EXPECT_EQ(townhall.building, at(41, 41));
    EXPECT_TRUE(scene().isSceneReady());
    EXPECT_EQ(scene().replaySpeed, 1);
}

TEST_F(SceneBuildingSet, AnOpponentsBaseIsBuiltFromItsRecords) {
    addRecord(20101, 41, 41);
    initScene();
    scene().clearScene();
    auto record = std::make_unique<fort::UserBuildingInfo>();
    record->bid = 20601;
    record->x = 61;
    record->y = 61;
    record->state = 1;
    // The reference is taken before the move and stays valid, since moving the unique_ptr does not
    // move the record itself.
    fort::UserBuildingInfo& theirs = *record;
    state().m_otherBuildings.push_back(std::move(record));
    state().m_gameMode = fort::LogicInfo::kModeVisit;
    scene().onInitOther();
    // The own town hall's record was never removed; the single building shows that only the
    // opponent's records are built here.
    ASSERT_EQ(scene().getBuildings().size(), 1u);
    EXPECT_EQ(theirs.building, at(61, 61));
    EXPECT_EQ(at(61, 61)->placeState, Building::kPlaced);
    EXPECT_TRUE(scene().isSceneReady());
    scene().clearScene();
}

}  // namespace

namespace {

// Keeps each reminder as one string, seconds then text, instead of scheduling it, so the test can
// compare the whole list.
class RecordedReminders : public fort::BuildReminders {
public:
    void remindIn(int seconds, const std::string& text) override {
        given.push_back(std::to_string(seconds) + " " + text);
    }
    std::vector<std::string> given;
};

TEST_F(SceneBuildingSet, OnPauseEveryBuildingUnderConstructionHandsTheDeviceOneReminder) {
    addRecord(20101, 11, 11);
    fort::UserBuildingInfo& upgrading = addRecord(20102, 21, 21, 1);
    upgrading.lasttime = 600;
    addRecord(20601, 31, 31);
    initScene();
    scene().onProcPushMsg();  // no reminders installed: nothing, and no fault

    RecordedReminders device;
    scene().reminders = &device;
    scene().onProcPushMsg();
    // Comparing the whole list also shows that the two finished buildings gave no reminder. The
    // seconds come from the object and not from the 600 above, which may already have run down.
    EXPECT_EQ(device.given, std::vector<std::string>{std::to_string(at(21, 21)->remainSecs) +
                                                      " 您有建筑已经修建完成，快来看看吧！"});
    EXPECT_GT(at(21, 21)->remainSecs, 0);
    // The local device dies with the test body, before the fixture's scene, which must not keep a
    // pointer to it.
    scene().reminders = nullptr;
}

}  // namespace
