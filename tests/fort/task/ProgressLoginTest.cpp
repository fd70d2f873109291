// A login against the loopback server whose answers carry the task, activity
// and achievement messages: the player state ends where the server says.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "fort/hub/NotifyIds.h"
#include "fort/net/ClientFixture.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "fort/util/Utils.h"
#include "support/LoopbackServer.h"

namespace {

using protocol_test::ClientTest;
using protocol_test::NotifyLog;
using testing_support::LoopbackServer;

// Queues the server's answers, runs a whole login through the client and then checks what the
// managers and the player state hold. SetUp() points the client at the loopback server and loads
// tables of a few rows, so that each expected value can be worked out from them. The task and
// activity messages have to be pushed before login(), while the achievements answer a separate
// request made once the login is complete. For that reason the test waits for settle() as well as
// for the login flag before it checks anything.
constexpr const char* kLoginScript = "vellum_userctrl5.php";
constexpr int kLoginCtrl = 10;

class ProgressLoginTest : public ClientTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, but TearDown() is still
        // called.
        ASSERT_TRUE(server.running()) << "the loopback server did not start";
        ASSERT_TRUE(client().setBaseAddress(server.baseUrl()));
        state().m_versionOk = true;

        fort::AchievementInfo& steps = fort::AchievementInfo::getSingleton();
        steps.release();
        // Ids read as (kind + 1) x 100 + star: 100 and 101 are the first two steps of kind 0, and
        // 300 is the first step of kind 2.
        task_test::parse(steps, "ID,EXP,GEM,VAL\n100,10,5,3\n101,20,6,6\n300,1,1,4\n");
        fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
        activities.release();
        activities.m_stages.clear();
        task_test::parse(activities,
                         "id,type0,type1,valtype0,val0\n1,0,1,playerlevel,1\n11,1,1,baselevel,1\n"
                         "12,1,1,baselevel,2\n21,1,2,baselevel,1\n");
        activities.init();
    }
    void TearDown() override {
        fort::AchievementInfo::getSingleton().release();
        fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
        activities.release();
        activities.m_stages.clear();
        activities.m_stageCounts.clear();
        fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
        tasks.m_taskId = 0;
        tasks.m_taskState = 0;
        tasks.init();
    }

    LoopbackServer server;
};

Json::Value achievements() {
    Json::Value message;
    message["cid"] = "achievement";
    // Every kind and its star start at 0, so only the entries set after the loop can reach a step.
    for (int kind = 0; kind < 17; ++kind) {
        message[fort::getAchievementString(kind)] = 0;
        message[std::string(fort::getAchievementString(kind)) + "_star"] = 0;
    }
    message["goldstorage"] = 4;   // step 100 needs 3: claimable
    message["townhall"] = "2";    // step 300 needs 4
    message["townhall_star"] = 0;
    // This is kind 12, which has no row in the small table: its value and star are stored, but it
    // adds nothing to the claimable count.
    message["warwin"] = 31;
    message["warwin_star"] = 2;
    return message;
}

TEST_F(ProgressLoginTest, LoginBatchReachesTheExpectedState) {
    Json::Value task;
    task["cid"] = "taskinfo";
    task["taskid"] = 10004;
    task["state"] = 2;
    Json::Value activity;
    activity["cid"] = "useractivityinfo";
    activity["t0-1t1-1"] = 1;
    activity["t0-1t1-2"] = "1";
    ASSERT_TRUE(server.push(task, kLoginScript, kLoginCtrl));
    ASSERT_TRUE(server.push(activity, kLoginScript, kLoginCtrl));
    // The achievements are asked for when the login completes.
    ASSERT_TRUE(server.scriptReply("buildingctrl2.php", 17, achievements()));

    NotifyLog notes;
    client().login();
    ASSERT_TRUE(runUntil([&] { return state().m_loggedIn; }));
    ASSERT_TRUE(settle());

    const fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    EXPECT_EQ(tasks.m_taskId, 10004);
    EXPECT_EQ(tasks.m_taskState, 2);
    std::string slots;
    for (int i = 0; i < 23; ++i) {
        slots += static_cast<char>('0' + tasks.slotState(i));
    }
    // Tasks 1 to 3 are completed because they come before the current one, and the fourth because
    // its state arrived as 2. With state 1 the picture would begin 2221.
    EXPECT_EQ(slots, "22220000000000000000000");  // the server holds task 4 completed

    const fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
    EXPECT_EQ(activities.m_stages, (std::vector<std::vector<int>>{{2, 2}}));

    EXPECT_EQ(state().getAchievementVal(0), 4);
    EXPECT_EQ(state().getAchievementVal(2), 2);
    EXPECT_EQ(state().getAchievementVal(12), 31);
    EXPECT_EQ(state().getAchievementStar(12), 2);
    // Only goldstorage counts, since its 4 reaches the 3 of step 100, while townhall has 2 of the
    // 4 it needs.
    EXPECT_EQ(state().countAchievementNums(), 1);
    std::vector<int> achievementNotes;
    for (const int id : notes.ids) {
        if (id == fort::NotifyId::AchievementChanged || id == fort::NotifyId::AchievementClaimable) {
            achievementNotes.push_back(id);
        }
    }
    // Other notes of the login are filtered out above, so this demands the two achievement notes
    // once each and in this order.
    EXPECT_EQ(achievementNotes, (std::vector<int>{16, 17}));

    bool asked = false;
    for (const auto& request : server.requests()) {
        asked = asked || (request.script == "buildingctrl2.php" && request.ctrl == 17);
    }
    EXPECT_TRUE(asked);
}

}  // namespace
