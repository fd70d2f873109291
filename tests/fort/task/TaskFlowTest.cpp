// The chain's moves against the game-server client's queue: the test of the
// current task, what is reported, the claim and the hooks that count for it.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "fort/net/ClientFixture.h"
#include "fort/task/QuickTaskView.h"
#include "fort/task/TaskMgr.h"
#include "support/LogCapture.h"

namespace {

using fort::TaskInfo;
using fort::TaskMgr;
using task_test::FakeProgress;

// Each call is written into the list handed in, which is also where the fake progress puts its
// payments, so one expected vector can check the order of payments and view calls together.
class RecordingQuickTask : public fort::QuickTaskView {
public:
    explicit RecordingQuickTask(std::vector<std::string>& events) : m_events(events) {}
    void showQuickTask(bool completed) override { m_events.push_back(completed ? "show done" : "show"); }
    void hideQuickTask() override { m_events.push_back("hide"); }

private:
    std::vector<std::string>& m_events;
};

class TaskFlowTest : public protocol_test::ClientTest {
protected:
    void SetUp() override {
        giveCredentials(10001, 77, "h", 41);
        state().m_paused = true;  // the queue alone is under test: nothing goes out
        tasks().setQuickTaskView(&quickTask);
    }
    // The manager is a singleton and outlives the test, while quickTask dies with the fixture. The
    // view is therefore detached first, before the empty task is received, and both counters are
    // zeroed so that the next test does not inherit them.
    void TearDown() override {
        tasks().setQuickTaskView(nullptr);
        receive(0, 0);
        tasks().m_speedUpDone = 0;
        tasks().m_battlesWon = 0;
    }

    static TaskMgr& tasks() { return TaskMgr::getSingleton(); }

    // The server's "taskinfo".
    void receive(int taskId, int taskState) {
        Json::Value message;
        message["cid"] = "taskinfo";
        message["taskid"] = taskId;
        message["state"] = taskState;
        // The message takes the client's own way in, so the tests start from a task state set as
        // the server would set it.
        state().onProc(message);
    }

    // The task reports queued so far, as "taskid/state".
    std::vector<std::string> reports() const {
        std::vector<std::string> sent;
        // Every queued request must be a journalled task report. A request of another kind fails
        // the test here, even where the expected list is empty.
        for (const auto& node : fort::HttpClient::getSingleton().requests()) {
            EXPECT_EQ(node.path, "vellum_taskctrl.php");
            EXPECT_TRUE(node.journal);
            const std::string& p = node.params;
            // The 7 and the 6 below skip the lengths of "taskid=" and "state=". If no '&' follows
            // a value, find gives npos and substr runs to the end of the text.
            const auto id = p.find("taskid=") + 7;
            const auto state = p.find("state=") + 6;
            sent.push_back(p.substr(id, p.find('&', id) - id) + "/" + p.substr(state, p.find('&', state) - state));
        }
        return sent;
    }

    // Declared before quickTask, which keeps a reference to its events, and so destroyed after it.
    FakeProgress game;
    RecordingQuickTask quickTask{game.events};
};

TEST_F(TaskFlowTest, NothingRunsBeforeTheTutorialIsFinished) {
    game.step = 29;
    // Building 20302 is what task 10001 asks for, as the next test shows, so only the tutorial
    // step holds the report back here.
    game.working(20302);
    receive(10001, 1);
    tasks().refresh();
    tasks().onFastBuilding();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(tasks().m_taskState, 1);
    EXPECT_EQ(tasks().slotState(0), TaskInfo::kCurrent);
    EXPECT_TRUE(game.events.empty());
}

TEST_F(TaskFlowTest, ACompletedTaskIsReportedOnce) {
    receive(10001, 1);
    tasks().refresh();
    EXPECT_TRUE(reports().empty());
    EXPECT_EQ(tasks().m_taskState, 1);

    game.working(20302);
    // Three refreshes show the completed task three times but queue one report, because the state
    // is already 2 from the first. The refresh before the building worked left no event at all.
    tasks().refresh();
    tasks().refresh();
    tasks().refresh();
    EXPECT_EQ(reports(), (std::vector<std::string>{"10001/2"}));
    EXPECT_EQ(client().requests()[0].params, "ctrl=1&taskid=10001&state=2&msgnums=42");
    EXPECT_EQ(tasks().m_taskState, 2);
    EXPECT_EQ(tasks().slotState(0), TaskInfo::kCompleted);
    EXPECT_EQ(game.events, (std::vector<std::string>{"show done", "show done", "show done"}));
}

// What the server holds completed, and what a test once passed, stays
// completed until claimed: the soldiers leaving for a battle take nothing back.
TEST_F(TaskFlowTest, ACompletedTaskStaysCompletedUntilClaimed) {
    receive(10005, 2);
    EXPECT_EQ(tasks().m_taskState, 2);
    EXPECT_EQ(tasks().slotState(4), TaskInfo::kCompleted);
    game.deploy = {{10101, 3}};
    tasks().refresh();
    EXPECT_TRUE(reports().empty());  // the server already holds it completed
    EXPECT_EQ(tasks().m_taskState, 2);
    // The count of rebuilds shows that the soldiers were not even looked at: a task in state 2
    // skips its test.
    EXPECT_EQ(game.deployRebuilds, 0);  // not tested again

    receive(10007, 1);
    // 25 soldiers meet task 10007 and the refresh reports it. The drop to 3 afterwards neither
    // takes the state back to 1 nor queues a second report.
    game.deploy = {{10101, 25}};
    tasks().refresh();
    game.deploy = {{10101, 3}};
    tasks().refresh();
    EXPECT_EQ(reports(), (std::vector<std::string>{"10007/2"}));
    EXPECT_EQ(tasks().m_taskState, 2);
    EXPECT_EQ(tasks().slotState(6), TaskInfo::kCompleted);
}

TEST_F(TaskFlowTest, SpeedUpsAndWinsCountOnlyDuringTheirTasks) {
    struct Case {
        int taskId;
        bool speedUp;  // else a battle won
        bool completes;
    };
    const std::vector<Case> cases = {
        {10002, true, true},   {10004, true, true},   {10010, true, true}, {10012, true, true},
        {10001, true, false},  {10008, true, false},  // counted, but task 8 wants a level-2 cannon
        {10006, false, true},  {10013, false, true},  {10016, false, true},
        {10005, false, false}, {10002, false, false},
    };
    for (const Case& c : cases) {
        receive(c.taskId, 1);
        // Cleared for each case, along with the queue below. Otherwise a win or speed-up left from
        // an earlier row could complete this task, and its report would be counted again.
        tasks().m_speedUpDone = 0;
        tasks().m_battlesWon = 0;
        client().resetRequests();
        if (c.speedUp) {
            tasks().onFastBuilding();
        } else {
            tasks().onBattleWon();
        }
        EXPECT_EQ(tasks().m_taskState == 2, c.completes) << c.taskId;
        EXPECT_EQ(reports().size(), c.completes ? 1u : 0u) << c.taskId;
    }
    receive(10001, 1);
    tasks().m_speedUpDone = 0;
    tasks().onFastBuilding();
    EXPECT_EQ(tasks().m_speedUpDone, 0);  // a speed-up during task 1 does nothing
}

TEST_F(TaskFlowTest, ClaimPaysMovesOnAndTestsTheNextTask) {
    receive(10006, 1);
    tasks().onBattleWon();
    // Set by hand, as a win leaves this counter alone, so that the zero checked below proves that
    // the claim clears both counters.
    tasks().m_speedUpDone = 1;
    game.deploy = {{10101, 20}};  // task 7 is met already
    game.events.clear();
    // The win has already queued 10006/2. The claim pays both kinds of money, moves to 10007 and
    // reports it as current, then tests it at once: 20 soldiers are enough, so 10007/2 follows
    // without another refresh.
    tasks().getAward();

    EXPECT_EQ(game.events, (std::vector<std::string>{"money 1 500", "money 2 500", "show done"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"10006/2", "10007/1", "10007/2"}));
    EXPECT_EQ(tasks().m_taskId, 10007);
    EXPECT_EQ(tasks().m_taskState, 2);
    EXPECT_EQ(tasks().m_battlesWon, 0);
    EXPECT_EQ(tasks().m_speedUpDone, 0);
    // Slot i belongs to task 10001 + i. Slot 5 is completed because the chain has passed it, slot
    // 6 because its task is in state 2, and slot 7 is still ahead.
    EXPECT_EQ(tasks().slotState(5), TaskInfo::kCompleted);
    EXPECT_EQ(tasks().slotState(6), TaskInfo::kCompleted);
    EXPECT_EQ(tasks().slotState(7), TaskInfo::kLocked);
}

TEST_F(TaskFlowTest, ClaimingTheLastTaskEndsTheChain) {
    receive(10023, 1);
    game.working(20104);
    tasks().refresh();
    game.events.clear();
    tasks().getAward();
    EXPECT_EQ(game.events, (std::vector<std::string>{"money 1 20000", "money 2 20000", "hide"}));
    // The chain has 23 tasks, 10001 to 10023. The claim still moves on to 10024 and reports it,
    // and that number past the end is what marks the chain as finished: the view is hidden.
    EXPECT_EQ(reports(), (std::vector<std::string>{"10023/2", "10024/1"}));
    EXPECT_EQ(tasks().m_taskId, 10024);
    for (int i = 0; i < 23; ++i) {
        EXPECT_EQ(tasks().slotState(i), TaskInfo::kCompleted) << i;
    }
}

TEST_F(TaskFlowTest, NoClaimWithoutACompletedTaskOfTheChain) {
    struct Case {
        int taskId;
        int state;
        const char* logged;
    };
    // The first three ids lie outside the chain, and for 5 even state 2 does not help. Task 10003
    // is in the chain but not in state 2, which gives the other message.
    const Case cases[] = {
        {0, 1, "nothing to claim"},
        {10024, 1, "nothing to claim"},
        {5, 2, "nothing to claim"},
        {10003, 1, "not completed"},
        {10003, 0, "not completed"},
    };
    for (const Case& c : cases) {
        receive(c.taskId, c.state);
        // A new capture for each case, opened after the task is received, so that the text found
        // comes from this claim.
        testing_support::LogCapture log;
        tasks().getAward();
        EXPECT_TRUE(log.contains(c.logged)) << c.taskId;
        EXPECT_EQ(tasks().m_taskId, c.taskId);
    }
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(game.events.empty());
}

// A claim pays its task once: the next task, not met, pays nothing.
TEST_F(TaskFlowTest, AClaimPaysOnce) {
    receive(10001, 2);
    tasks().getAward();
    // By now the current task is 10002 in state 1, so this call is refused. Task 10001 came from
    // the server in state 2, which is why no 10001/2 is in the queue.
    tasks().getAward();
    EXPECT_EQ(game.events, (std::vector<std::string>{"money 1 500"}));
    EXPECT_EQ(reports(), (std::vector<std::string>{"10002/1"}));
    EXPECT_EQ(tasks().m_taskId, 10002);
}

}  // namespace
