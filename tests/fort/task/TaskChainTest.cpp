// The task table, the slots built from the server's current task, and each
// task's completion test on a small fixture base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "fort/task/TaskMgr.h"
#include "fort/task/TaskRules.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using fort::BaseBuilding;
using fort::DeployCount;
using fort::TaskInfo;
using task_test::FakeProgress;

// Tests TaskMgr and the task rules without a running game: the table parse, the slots that init()
// builds from m_taskId and m_taskState, the completion test behind bFinish(), and the payments of
// award(). bFinish() sees buildings and soldiers through whichever ProgressHost is installed, so
// those cases create a FakeProgress before they call it. Speed-ups and won battles come from the
// manager's own m_speedUpDone and m_battlesWon instead. Each test makes its own TaskMgr, so
// nothing has to be put back afterwards.
const char* const kTable =
    "taskid,awardGold,awardOil,awardGem,soliderid,solidernums,buildingid,buildinglevel,buildingnums,speed,attack,info\r\n"
    "10001,500,0,0,0,0,203,2,1,0,0,升级圣水收集器\r\n"
    "10002,0,0,10,0,0,0,0,0,1,0,加速建造\r\n"
    "10001,9,9,9,9,9,9,9,9,9,9,重复的一行\r\n"
    "10003,x,12abc,-4,,,,,,,,\r\n";

TEST(TaskTable, RowsByTaskIdFirstRowKept) {
    testing_support::ScopedFileRoots roots;
    fort::TaskMgr tasks;
    task_test::parse(tasks, kTable);
    // Four data rows give three entries, because the second 10001 row is dropped whole: its 9s
    // show up in none of the fields checked below.
    ASSERT_EQ(tasks.m_rows.size(), 3u);
    const TaskInfo* first = tasks.getNode(10001);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->awardGold, 500);
    EXPECT_EQ(first->buildingid, 203);
    EXPECT_EQ(first->buildingnums, 1);
    // info is the last column and the lines end in \r\n, so an exact match also shows that the \r
    // is not kept.
    EXPECT_EQ(first->info, "升级圣水收集器");
    EXPECT_EQ(tasks.getNode(10002)->speed, 1);
    const TaskInfo* lenient = tasks.getNode(10003);
    ASSERT_NE(lenient, nullptr);
    // Numbers are read leniently: "x" has no leading digits and gives 0, "12abc" gives 12, "-4"
    // keeps its sign, and an empty last field gives an empty text.
    EXPECT_EQ(lenient->awardGold, 0);
    EXPECT_EQ(lenient->awardOil, 12);
    EXPECT_EQ(lenient->awardGem, -4);
    EXPECT_EQ(lenient->info, "");
    EXPECT_EQ(tasks.getNode(10004), nullptr);

    // A reload adds new ids and keeps the known ones.
    task_test::parse(tasks, "taskid,awardGold,info\n10001,1,新\n10004,7,第四\n");
    // The reload offers 1 for this id, but the row from the first parse stays.
    EXPECT_EQ(tasks.getNode(10001)->awardGold, 500);
    EXPECT_EQ(tasks.getNode(10004)->awardGold, 7);
}

// Slot states by task number 1 to 23 as a string: 0 locked, 1 current, 2 completed.
std::string slotPicture(const fort::TaskMgr& tasks) {
    std::string picture;
    for (int i = 0; i < fort::task_rules::kTaskCount; ++i) {
        // One digit per slot works because the states run from 0 to 2.
        picture += static_cast<char>('0' + tasks.slotState(i));
    }
    return picture;
}

TEST(TaskChain, SlotsFollowTheCurrentTask) {
    struct Case {
        int taskId;
        int state;
        std::string slots;
        int idAfter;
        bool logged;
    };
    // Slots before the current task are 2, the current one shows the given state and later ones
    // are 0, so 10005 in state 1 gives four 2s, a 1 and then zeros. An id beyond the chain is
    // pulled back to 10024, one past the last task, where every slot is completed.
    const std::vector<Case> cases = {
        {0, 0, "00000000000000000000000", 0, false},
        {10001, 1, "10000000000000000000000", 10001, false},
        // A task the server holds completed is completed (claimable) here too.
        {10005, 2, "22222000000000000000000", 10005, false},
        {10005, 1, "22221000000000000000000", 10005, false},
        {10023, 1, "22222222222222222222221", 10023, false},
        {10024, 1, "22222222222222222222222", 10024, false},
        {30000, 1, "22222222222222222222222", 10024, false},
        // Ids below the chain are refused rather than read as task numbers.
        {10000, 1, "00000000000000000000000", 10000, true},
        {5, 1, "00000000000000000000000", 5, true},
        {-10001, 1, "00000000000000000000000", -10001, true},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a message logged for one id cannot satisfy the check for the
        // next.
        testing_support::LogCapture log;
        fort::TaskMgr tasks;
        tasks.m_taskId = c.taskId;
        tasks.m_taskState = c.state;
        tasks.init();
        EXPECT_EQ(slotPicture(tasks), c.slots) << c.taskId;
        // A refused id is logged but left as it was, unlike one that is too high, which is changed
        // to 10024.
        EXPECT_EQ(tasks.m_taskId, c.idAfter) << c.taskId;
        EXPECT_EQ(tasks.m_taskState, c.state) << c.taskId;
        EXPECT_EQ(log.contains("not in the chain"), c.logged) << c.taskId;
        // There is one slot per task even when the id is 0 or refused.
        EXPECT_EQ(tasks.m_taskSlots.size(), 23u);
    }
}

TEST(TaskChain, SlotStateOutsideTheChainIsLocked) {
    fort::TaskMgr tasks;
    EXPECT_EQ(tasks.slotState(0), TaskInfo::kLocked);  // no slots before init
    // With this id all 23 slots are completed, so the locked answers below can only come from the
    // index lying outside 0 to 22.
    tasks.m_taskId = 10024;
    tasks.init();
    EXPECT_EQ(tasks.slotState(-1), TaskInfo::kLocked);
    EXPECT_EQ(tasks.slotState(23), TaskInfo::kLocked);
}

// What a fixture base holds for one completion case.
struct Base {
    std::vector<BaseBuilding> buildings;
    std::vector<DeployCount> deploy;
    // This and wins are copied into the manager, while the two lists above go to the FakeProgress.
    bool speedUp = false;
    int wins = 0;
};

// Each of these helpers fills one field and leaves the others empty, false or 0, so the outcome of
// a case rests on that field alone.
Base buildings(std::vector<BaseBuilding> list) {
    Base base;
    base.buildings = std::move(list);
    return base;
}

Base soldiers(std::vector<DeployCount> deploy) {
    Base base;
    base.deploy = std::move(deploy);
    return base;
}

Base speedUp(bool set) {
    Base base;
    base.speedUp = set;
    return base;
}

Base wins(int count) {
    Base base;
    base.wins = count;
    return base;
}

constexpr int W = 2;  // working
constexpr int B = 1;  // under construction or upgrade

TEST(TaskChain, EachTaskHasItsCompletionTest) {
    struct Case {
        int task;
        Base done;   // just enough
        Base short_;  // just short of it
    };
    // The first entry is of another type and has to be passed over. 10102 is type 101 at level 2,
    // so the level does not matter for the count.
    const Base twentySoldiers = soldiers({{30101, 3}, {10102, 20}});
    const Base nineteenSoldiers = soldiers({{10101, 19}});
    // Ids are kind x 100 + level. Task 1 needs kind 203 at level 2: 20302 meets it even while
    // under construction, whereas 20301 is too low and 20501 and 20602 are other kinds. Task 20
    // goes by number, so ten buildings at level 1 pass and nine at level 5 do not.
    const std::vector<Case> cases = {
        {1, buildings({{20301, W}, {20302, B}}), buildings({{20301, W}, {20501, W}, {20602, W}})},
        {2, speedUp(true), speedUp(false)},
        {3, buildings({{20502, W}}), buildings({{20501, W}, {20302, W}})},
        {4, speedUp(true), wins(1)},
        {5, twentySoldiers, nineteenSoldiers},
        {6, wins(1), wins(0)},
        {7, twentySoldiers, soldiers({{10201, 40}})},
        {8, buildings({{10102, B}}), buildings({{10101, W}, {10201, W}})},
        {9, buildings({{20301, W}, {20301, B}}), buildings({{20301, W}, {20401, W}})},
        {10, speedUp(true), speedUp(false)},
        {11, buildings({{20501, W}, {20503, W}}), buildings({{20501, W}})},
        {12, speedUp(true), speedUp(false)},
        {13, wins(1), speedUp(true)},
        {14, buildings({{30201, W}, {30201, B}}), buildings({{30201, W}, {30101, W}})},
        {15, twentySoldiers, soldiers({})},
        {16, wins(2), wins(0)},
        {17, buildings({{20602, B}}), buildings({{20601, W}, {20402, W}})},
        {18, buildings({{20402, W}}), buildings({{20401, W}})},
        {19, buildings({{20103, B}}), buildings({{20102, W}})},
        {20, buildings(std::vector<BaseBuilding>(10, {10301, W})), buildings(std::vector<BaseBuilding>(9, {10305, W}))},
        {21, buildings({{10103, W}}), buildings({{10102, W}, {10102, W}})},
        {22, buildings({{10201, B}}), buildings({{10101, W}})},
        {23, buildings({{20104, B}}), buildings({{20103, W}})},
    };
    ASSERT_EQ(cases.size(), 23u);
    for (const Case& c : cases) {
        for (const bool expectDone : {true, false}) {
            const Base& base = expectDone ? c.done : c.short_;
            // Installs itself as the host when constructed and puts the previous one back at the
            // end of each pass, so no base leaks into the next case.
            FakeProgress progress;
            progress.buildings = base.buildings;
            progress.deploy = base.deploy;
            fort::TaskMgr tasks;
            tasks.m_speedUpDone = base.speedUp ? 1 : 0;
            tasks.m_battlesWon = base.wins;
            // The id is passed in and init() was never called, so the answer depends neither on
            // the current task nor on the slots.
            EXPECT_EQ(tasks.bFinish(10000 + c.task), expectDone) << "task " << c.task;
        }
    }
}

TEST(TaskChain, SoldiersTestReadsTheFirstType101Entry) {
    FakeProgress progress;
    // The two entries hold 35 soldiers of type 101 together, but the test stops at the first, and
    // 5 is short of twenty.
    progress.deploy = {{10102, 5}, {10101, 30}};
    fort::TaskMgr tasks;
    EXPECT_FALSE(tasks.bFinish(10005));
    EXPECT_EQ(progress.deployRebuilds, 1);  // the list is rebuilt for the test
}

TEST(TaskChain, IdsOutsideTheChainNeverComplete) {
    FakeProgress progress;
    progress.working(20105).working(20305).working(20505);
    fort::TaskMgr tasks;
    // With the speed-up set, task 2 would be complete, so a false below is due to the id and not
    // to missing progress. 10000 and 10024 are the nearest ids on either side of the chain.
    tasks.m_speedUpDone = 1;
    tasks.m_battlesWon = 5;
    for (const int id : {0, 10000, 10024, 20001, 1, -10001}) {
        EXPECT_FALSE(tasks.bFinish(id)) << id;
    }
}

TEST(TaskChain, AwardsByTaskNumber) {
    using fort::task_rules::award;
    struct Case {
        int task;
        std::vector<std::pair<int, int>> paid;  // money code, amount
    };
    // Code 0 is gems, 1 gold and 2 grain. The lists are compared in order, so task 6 must name
    // gold before grain, and numbers 0 and 24 must give an empty list.
    const std::vector<Case> cases = {
        {1, {{1, 500}}},
        {2, {{0, 10}}},
        {6, {{1, 500}, {2, 500}}},
        {7, {{2, 300}}},
        {13, {{0, 50}, {1, 500}}},
        {19, {{1, 3000}, {2, 3000}}},
        {23, {{1, 20000}, {2, 20000}}},
        {0, {}},
        {24, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> paid;
        for (const auto& payment : award(c.task)) {
            paid.emplace_back(payment.moneyCode, payment.amount);
        }
        EXPECT_EQ(paid, c.paid) << c.task;
    }
    // The cases above cover only some of the tasks; this loop makes sure that none of the 23 pays
    // nothing.
    for (int task = 1; task <= 23; ++task) {
        EXPECT_FALSE(award(task).empty()) << task;
    }
}

}  // namespace
