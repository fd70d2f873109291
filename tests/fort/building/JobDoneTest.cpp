// A job ends the same way whether its countdown ran out or the player paid
// gems: the tasks, the achievements, the tutorial and the base's totals
// hear of it alike, and an obstacle goes without the built sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "../task/ProgressFixture.h"
#include "BuildingFixture.h"
#include "engine/base/Clock.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/TaskMgr.h"
#include "support/ScopedAudio.h"

namespace {

// The tasks read the own base from the player state's records.
class StateProgress : public task_test::FakeProgress {
public:
    std::vector<fort::BaseBuilding> ownBuildings() const override {
        std::vector<fort::BaseBuilding> base;
        for (const auto& record : fort::LogicInfo::getSingleton().m_myBuildings) {
            base.push_back({record->bid, record->state});
        }
        return base;
    }
};

enum class Road { Countdown, Gems };

class JobDoneTest : public building_test::BuildingTest {
protected:
    JobDoneTest() {
        table_test::loadText(table, table_test::buildText({
            {{"ID", "20602"}, {"ResName", "store"}, {"BuildingType", "4"}, {"BuildingWidth", "3"},
             {"Hitpoints", "900"}, {"MaxStoredGold", "3000"}, {"BuildTimeM", "10"}, {"Exp", "9"}},
        }));
        fort::UserInfo& me = state().m_myInfo;
        me.gem = 100;
        me.workers = 1;
        roots.assets().write("building_uplevel.mp3", "x");
    }
    ~JobDoneTest() override {
        fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
        tasks.m_taskId = tasks.m_taskState = tasks.m_speedUpDone = 0;
    }

    // Ends the building's running job of `seconds` by the road.
    void finish(fort::Building& building, int seconds, Road road) {
        building.setTime(seconds, seconds, false);
        if (road == Road::Countdown) {
            building.onProc(seconds * 1000);
        } else {
            ASSERT_EQ(state().fastBuilding(&building), 1);
        }
    }

    // The task reports queued, as "taskid/state".
    std::vector<std::string> taskReports() const {
        std::vector<std::string> reports;
        for (const auto& node : fort::HttpClient::getSingleton().requests()) {
            if (node.path == "vellum_taskctrl.php") {
                const auto id = node.params.find("taskid=") + 7;
                const auto taskState = node.params.find("state=") + 6;
                reports.push_back(node.params.substr(id, 5) + "/" + node.params.substr(taskState, 1));
            }
        }
        return reports;
    }

    StateProgress game;
    testing_support::ScopedAudio audio;
};

TEST_F(JobDoneTest, BothRoadsTellTheTasksTheAchievementsAndTheTotalsAlike) {
    for (const Road road : {Road::Countdown, Road::Gems}) {
        SCOPED_TRACE(road == Road::Countdown ? "by its countdown" : "for gems");
        // The beginner task that wants a gold storage of level 2.
        fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
        tasks.m_taskId = 10017;
        tasks.m_taskState = 1;
        state().m_achievementVals.fill(0);
        fort::Building& storage = addOwnRecord(20602, 1, 30, 30);  // upgrading to level 2
        state().refurbishBaseInfo();
        ASSERT_EQ(state().m_myInfo.busyWorkers, 1);
        const int exp = state().m_myInfo.exp;

        finish(storage, 60, road);

        EXPECT_EQ(storage.record->state, 2);
        EXPECT_EQ(taskReports(), std::vector<std::string>{"10017/2"}) << "the task that counts it completed";
        EXPECT_EQ(state().m_achievementVals[static_cast<std::size_t>(fort::AchievementInfo::kindOfBuilding(20602))], 2);
        EXPECT_EQ(state().m_myInfo.exp, exp + 9);
        EXPECT_EQ(state().m_myInfo.busyWorkers, 0);
        EXPECT_EQ(state().m_myInfo.maxGold, 3000);
        client().resetRequests();
        storage.releaseFromScene();
        scene.buildings.clear();
        state().m_myBuildings.clear();
    }
}

TEST_F(JobDoneTest, AnObstacleClearedByEitherRoadGoesWithoutTheBuiltSound) {
    std::int64_t later = kNow;
    for (const Road road : {Road::Countdown, Road::Gems}) {
        SCOPED_TRACE(road == Road::Countdown ? "by its countdown" : "for gems");
        // Long after any earlier sound, which would keep a repeat silent.
        later += 3600;
        const engine::ManualClock clock(later);
        const engine::ScopedClock useClock(clock);
        state().m_achievementVals.fill(0);
        fort::Building& rock = addOwnRecord(90001, 1, 60, 60);
        const auto builtSounds = [this] {
            const std::vector<std::string> played = audio.recorder().playedEffects();
            return std::count(played.begin(), played.end(), "building_uplevel.mp3");
        };
        const auto soundsBefore = builtSounds();

        finish(rock, 60, road);

        EXPECT_TRUE(state().m_myBuildings.empty()) << "its record went";
        EXPECT_EQ(state().m_achievementVals[3], 1) << "one obstacle counted";
        EXPECT_EQ(builtSounds(), soundsBefore);
        rock.releaseFromScene();
        scene.buildings.clear();
    }
}

}  // namespace
