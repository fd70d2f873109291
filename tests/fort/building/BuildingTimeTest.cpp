// Countdowns, the construction fence with its workers, the pre-building and
// the icons over producers, barracks and troop housings.
#include <gtest/gtest.h>

#include "BuildingFixture.h"
#include "fort/building/Building_Normal.h"
#include "fort/building/Building_Resource.h"
#include "fort/effect/Progress2.h"
#include "fort/object/SceneGrid.h"
#include "lumen/atlas/MapFont2.h"

namespace {

using building_test::BuildingTest;

// The countdown's text and bar as the building shows them.
struct Countdown {
    bool shown;
    std::string text;
    float progress;
};

// Walks the direct children of the world node and keeps the last match of each kind, so it expects
// a single countdown on view. The text comes from whichever MapFont2 label is visible and does not
// depend on a bar being found, so text may be non-empty while shown is false.
Countdown shownCountdown(const fort::Building& building, const engine::Node& world) {
    Countdown seen{false, "", 0};
    for (engine::Node* node : world.children()) {
        if (auto* const bar = dynamic_cast<fort::Progress2*>(node)) {
            // The countdown bar is told from other Progress2 nodes by its overlay depth and a
            // background 24 high. remainSecs must be above 0 too, so a bar over a building with no
            // time left counts as not shown.
            if (bar->getBar() && bar->zOrder() == fort::Building::kOverlayZ && bar->isVisible() &&
                bar->getBackground()->contentSize().height == 24 && building.remainSecs > 0) {
                seen.shown = true;
                seen.progress = bar->getProgress();
            }
        }
        if (auto* const label = dynamic_cast<lumen::MapFont2*>(node)) {
            if (label->isVisible()) {
                seen.text = label->getString();
            }
        }
    }
    return seen;
}

TEST_F(BuildingTest, CountdownTextAndBarFollowTheRemainingTime) {
    fort::UserBuildingInfo record;
    record.bid = 20201;
    record.state = 2;
    // One hut serves all the cases, so each setTime also has to replace what the case before left
    // on screen.
    fort::Building& hut = add(20201, 30, 30, &record);
    struct Case {
        int total, remain;
        bool shown;
        const char* text;
        float progress;
    };
    // Progress is the part already done, (total - remain) / total: 100 with 25 left gives 75 / 100
    // = 0.75, and 90000 with 86400 left gives 3600 / 90000 = 0.04. From a whole day on the text
    // drops the seconds, so 86400 reads "1d 0h 0m".
    const Case cases[] = {
        {3600, 3600, true, "1h 0m 0s", 0},       {100, 25, true, "25s", 0.75f},
        {90000, 86400, true, "1d 0h 0m", 0.04f}, {120, 61, true, "1m 1s", 59.0f / 120},
        {0, 5, true, "5s", 0},  // no total: an empty bar, no division by it
        {100, 0, false, "", 0},                  {0, 0, false, "", 0},
    };
    for (const Case& c : cases) {
        hut.setTime(c.total, c.remain, false);
        const Countdown seen = shownCountdown(hut, *scene.world);
        EXPECT_EQ(seen.shown, c.shown) << c.total << "/" << c.remain;
        // Text and progress are compared only for a countdown that should be seen; the helper
        // leaves progress at 0 without a bar, and its text may come from another label.
        if (c.shown) {
            EXPECT_EQ(seen.text, c.text) << c.total << "/" << c.remain;
            EXPECT_NEAR(seen.progress, c.progress, 1e-4) << c.total << "/" << c.remain;
        }
    }
}

// Milliseconds add up across steps until a whole second is reached: 600 + 399 = 999 leaves the
// countdown at 1, and the next 1 ms makes 1000 and ends the job. The 5000 ms after that must
// neither change the state nor send a second request.
TEST_F(BuildingTest, AOneSecondCountdownFinishesOnceWhenASecondHasGathered) {
    auto owned = std::make_unique<fort::UserBuildingInfo>();
    owned->bid = 20101;
    owned->state = 1;
    owned->x = 20;
    owned->y = 20;
    // The reference stays good after the move below, since moving a unique_ptr hands over the
    // pointer and leaves the record where it is.
    fort::UserBuildingInfo& record = *owned;
    state().m_myBuildings.push_back(std::move(owned));
    fort::Building& hall = add(20101, 20, 20, &record);
    hall.setTime(1, 1, false);
    const struct {
        int ms;
        int remain;
        int state;
    } steps[] = {{600, 1, 1}, {399, 1, 1}, {1, 0, 2}, {5000, 0, 2}};
    for (const auto& step : steps) {
        hall.onProc(step.ms);
        EXPECT_EQ(hall.remainSecs, step.remain) << step.ms;
        EXPECT_EQ(record.state, step.state) << step.ms;
    }
    const std::vector<std::string> requests = sent();
    ASSERT_EQ(requests.size(), 1u);  // finished once
    // The cell (20, 20) goes out as 21 and 21, because positions in requests count from 1.
    EXPECT_NE(requests[0].find("ctrl=3&x=21&y=21&lasttime=0"), std::string::npos) << requests[0];
    EXPECT_EQ(record.maxstoregold, 1000);
    // The flag belongs to obstacles; an ordinary building that finishes must stay in the scene.
    EXPECT_FALSE(hall.obstacleCleared);
}

// A record that arrives with its job running and no time left (a job that
// ended while the player was away) ends on the next step of the own base.
TEST_F(BuildingTest, AJobThatCameWithNoTimeLeftEndsOnTheNextStepAtHome) {
    // Each case gives the mode and the state the record arrives with. Only the first may finish: a
    // state of -1 is a building not bought yet, and in a raid the base is not the player's to
    // change.
    struct Case {
        const char* name;
        int mode;
        int recordState;
        int afterState;  // the record's state after a step
    } const cases[] = {
        {"at home", fort::LogicInfo::kModeHome, 1, 2},
        {"placed from the shop, not bought", fort::LogicInfo::kModeHome, -1, -1},
        {"on a base being raided", fort::LogicInfo::kModeRaid, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of the case before are dropped, so that the count below belongs to this case
        // alone.
        fort::HttpClient::getSingleton().resetRequests();
        state().m_gameMode = c.mode;
        fort::Building& hall = addOwnRecord(20101, c.recordState, 20, 20);
        const fort::UserBuildingInfo& record = *hall.record;
        // A total of 600 with 0 remaining is the shape of a job that ran out while nobody was
        // playing.
        hall.setTime(600, 0, false);
        // 16 ms is far short of a second, so the job must end because no time is left and not
        // because a second was counted down.
        hall.onProc(16);
        EXPECT_EQ(record.state, c.afterState);
        // A second step shows that a finished job does not finish again and send another request.
        hall.onProc(16);
        EXPECT_EQ(sent().size(), c.afterState == 2 ? 1u : 0u) << "finished once, by its own request";
        // The object leaves the scene before the lists are emptied, and the records go last
        // because the building holds a pointer to its record.
        hall.releaseFromScene();
        scene.buildings.clear();
        state().m_myBuildings.clear();
    }
    state().m_gameMode = fort::LogicInfo::kModeHome;
}

// An obstacle ends differently from a building: its record is taken out of the player's list
// instead of moving on to state 2, and the object is only flagged for removal.
TEST_F(BuildingTest, AnObstacleWhoseCountdownEndsIsMarkedForRemovalAndItsRecordGoes) {
    auto owned = std::make_unique<fort::UserBuildingInfo>();
    owned->bid = 90001;
    owned->state = 1;
    owned->x = 50;
    owned->y = 50;
    fort::UserBuildingInfo* const record = owned.get();
    state().m_myBuildings.push_back(std::move(owned));
    fort::Building& rock = add(90001, 50, 50, record);
    rock.setTime(60, 2, false);
    EXPECT_FALSE(rock.isFenceVisible());  // obstacles get no fence
    // One step of 2000 ms has to count down both remaining seconds, not just one.
    rock.onProc(2000);
    EXPECT_TRUE(rock.obstacleCleared);
    // The list owned the record, so the raw pointer must not be read after the step that empties
    // it.
    EXPECT_TRUE(state().m_myBuildings.empty());
}

TEST_F(BuildingTest, FenceWithWorkersAndPreBuildingStandWhileANewBuildingIsBuilt) {
    fort::UserBuildingInfo record;
    record.bid = 20101;
    record.state = 1;
    // The cast is unchecked and relies on add making a Building_Normal for this id; look() is used
    // through that type.
    auto& hall = static_cast<fort::Building_Normal&>(add(20101, 20, 20, &record));
    // Drops the calls noted while the hall was added, so the exact comparison further down sees
    // only what finishing causes.
    scene.takeCalls();

    hall.setTime(3600, 3600, false);
    ASSERT_TRUE(hall.isFenceVisible());
    engine::Node* const workers = hall.getEffectNode(fort::BaseObj::kEffectMiddle);
    EXPECT_EQ(workers->childCount(), 3u);  // three workers, each on its own spot
    EXPECT_FALSE(hall.look().body.get()->isVisible());  // the pre-building stands in
    // The shorter remaining time makes setTime run again over a fence that stands already; a
    // careless second show would leave six workers.
    hall.setTime(3600, 3000, false);                       // a second show changes nothing
    EXPECT_EQ(workers->childCount(), 3u);

    // 2100 ms passes the 2 s mark once. The count stays at three only if the old workers are taken
    // away before the new ones are placed.
    hall.onProc(2100);  // the workers are placed anew every 2 s
    EXPECT_EQ(workers->childCount(), 3u);

    // Zero time ends the display: fence and workers go, the real body comes back, and one burst
    // effect is played.
    hall.setTime(0, 0, false);
    EXPECT_FALSE(hall.isFenceVisible());
    EXPECT_EQ(workers->childCount(), 0u);
    EXPECT_TRUE(hall.look().body.get()->isVisible());
    // The burst is expected at cell (18, 18), two cells back on both axes from the hall's position
    // (20, 20). Its scene point is cut to whole numbers to match the text of the recorded call.
    const engine::Vec2 centre = fort::countScenePt(18, 18);
    EXPECT_EQ(scene.takeCalls(), (std::vector<std::string>{"addBoomEx bupgrade " +
                                                           std::to_string(static_cast<int>(centre.x)) + " " +
                                                           std::to_string(static_cast<int>(centre.y))}));

    // A 1 x 1-tile building never gets a pre-building, and an upgrade (last digit not 1) neither.
    table_test::loadText(table, table_test::buildText({{{"ID", "20102"}, {"ResName", "house"}, {"BuildingWidth", "2"}, {"Hitpoints", "100"}}}));
    // Both still get the fence and keep their own body in view. 20201 ends in 1 but is too small,
    // and 20102 is two tiles wide but is an upgrade, so each fails just one of the two conditions.
    for (const int id : {20201, 20102}) {
        fort::UserBuildingInfo building;
        building.bid = id;
        building.state = 1;
        auto& shown = static_cast<fort::Building_Normal&>(add(id, 60, id == 20201 ? 20 : 40, &building));
        shown.setTime(100, 100, false);
        EXPECT_TRUE(shown.isFenceVisible()) << id;
        EXPECT_TRUE(shown.look().body.get()->isVisible()) << id;
    }
}

// Two conditions must hold together, 30 seconds and one whole unit. At 60 an hour a unit takes 60
// s, so 30 s yields only half a one; at 3600 an hour 29 units are ready after 29 s, but the wait
// is not over.
TEST_F(BuildingTest, TheCollectIconShowsOnceAWholeUnitIsProducedAfterThirtySeconds) {
    struct Case {
        int id;           // 20301 makes 60 grain an hour, 20501 3600 gold
        int seconds;      // of production
        bool icon;
    };
    const Case cases[] = {
        {20301, 30, false}, {20301, 59, false}, {20301, 60, true},
        {20501, 29, false}, {20501, 30, true},
    };
    for (const Case& c : cases) {
        fort::UserBuildingInfo record;
        record.bid = c.id;
        record.state = 2;
        fort::Building& producer = add(c.id, 40, 40, &record);
        // Setting 0 starts the count; a producer left alone stays at -1 and gathers nothing, as
        // the idle one below shows.
        producer.harvestSecs = 0;
        for (int s = 0; s < c.seconds; ++s) {
            producer.onProc(1000);
        }
        EXPECT_EQ(producer.harvestSecs, c.seconds) << c.id;
        EXPECT_EQ(producer.hasNewRes(), c.icon) << c.id << " after " << c.seconds << " s";
        // The record is local to this pass, so the object pointing at it must leave the scene and
        // the list before the pass ends.
        producer.releaseFromScene();
        scene.buildings.pop_back();
    }
    fort::UserBuildingInfo record;
    record.bid = 20501;
    record.state = 2;
    fort::Building& idle = add(20501, 40, 40, &record);
    idle.onProc(60000);
    EXPECT_EQ(idle.harvestSecs, -1);  // not counting
    EXPECT_FALSE(idle.hasNewRes());
}

TEST_F(BuildingTest, AFullStorageTurnsTheCollectIconToItsFullPicture) {
    state().m_myInfo.maxGold = 1000;
    state().m_myInfo.gold = 900;
    fort::UserBuildingInfo record;
    record.bid = 20501;
    record.state = 2;
    fort::Building& mine = add(20501, 40, 40, &record);
    mine.harvestSecs = 0;
    // Finds the icon by its looks: a visible sprite at overlay depth, 30 wide, with a frame. The
    // picture is told by comparing frame pointers, which relies on the image manager handing out
    // the same frame for the same name.
    const auto iconName = [&] {
        for (engine::Node* node : scene.world->children()) {
            auto* const sprite = dynamic_cast<engine::Sprite*>(node);
            if (sprite && sprite->isVisible() && sprite->zOrder() == fort::Building::kOverlayZ &&
                sprite->contentSize().width == 30 && sprite->spriteFrame()) {
                return sprite->spriteFrame() == lumen::ImgMgr::getSingleton().getFrame("ui_img_gold_f") ? "full"
                                                                                                        : "plain";
            }
        }
        return "none";
    };
    mine.onProc(30000);  // 30 gold: 930 of 1000
    EXPECT_STREQ(iconName(), "plain");
    // The count is now 100 s, so 900 held plus 100 produced is exactly the capacity of 1000;
    // reaching it is enough, it need not be passed.
    mine.onProc(70000);  // 100 gold reach the capacity
    EXPECT_STREQ(iconName(), "full");
    // With the purse emptied the same 100 gold fits again, and a step of 16 ms is enough for the
    // picture to be chosen anew.
    state().m_myInfo.gold = 0;
    mine.onProc(16);
    EXPECT_STREQ(iconName(), "plain");
    // In a battle no icon is made.
    state().m_gameMode = fort::LogicInfo::kModeRaid;
    fort::UserBuildingInfo other;
    other.bid = 20501;
    other.state = 2;
    fort::Building& raided = add(20501, 60, 60, &other);
    // Counted after the raided building was added, so its own nodes are included and only an icon
    // could raise the number.
    const std::size_t before = scene.world->childCount();
    // 100 s at this rate would be well past the icon's threshold at home.
    raided.harvestSecs = 100;
    raided.showResTitle();
    raided.chgIconEx("ui_img_train");
    EXPECT_EQ(scene.world->childCount(), before);
}

}  // namespace
