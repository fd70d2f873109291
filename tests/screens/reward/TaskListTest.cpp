// The task list of the achievement window's growth-task tab: its rows from
// the chain, where it rests, its claim and its go buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/TableView.h"
#include "engine/gui/TableViewCell.h"
#include "fort/task/TaskMgr.h"
#include "screens/reward/AchievementUI.h"
#include "screens/reward/RewardScreensFixture.h"
#include "screens/reward/ViewTask.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"

namespace {

using reward_test::RewardScreenTest;
using reward_test::shows;

class TaskListTest : public RewardScreenTest {
protected:
    // The window opened by the HUD's task button, on its growth-task tab.
    ViewTask& openTasks() {
        world().mainUI->openAchievementUI(nullptr);
        world().achievementUI->showCZRW(nullptr);
        EXPECT_TRUE(world().viewTask);
        return *world().viewTask.get();
    }

    // Per row from task 1 (row 22) to task 23 (row 0): '.' nothing, 'v' a
    // tick, 'C' a tick and the claim button, 'G' the go button.
    std::string marks(ViewTask& list) {
        std::string picture;
        for (int row = 22; row >= 0; --row) {
            engine::TableViewCell* const cell = rowCell(*list.tableView.get(), static_cast<std::size_t>(row));
            const bool tick = showsPicture(*cell, "ui_task_img_ok");
            const bool claim = !buttonsOf(*cell, "ui_task_btn_get").empty();
            const bool go = !buttonsOf(*cell, "ui_task_btn_go").empty();
            picture += claim ? 'C' : (go ? 'G' : (tick ? 'v' : '.'));
        }
        return picture;
    }
};

TEST_F(TaskListTest, RowsFollowTheChainAndTheListRestsOnTheCurrentTask) {
    struct Case {
        int taskId;
        int taskState;
        std::string marks;
        float offset;
    };
    const Case cases[] = {
        {10012, 2, "vvvvvvvvvvvC...........", -1166},
        {10003, 1, "vvG....................", -1908},
        {10024, 1, "vvvvvvvvvvvvvvvvvvvvvvv", 0},
    };
    for (const Case& c : cases) {
        taskIs(c.taskId, c.taskState);
        ViewTask& list = openTasks();
        EXPECT_EQ(marks(list), c.marks) << c.taskId;
        EXPECT_FLOAT_EQ(list.tableView->contentOffset().y, c.offset) << c.taskId;
        world().hideAchievementUI();
    }
    // A row shows its title and only the awards its task pays.
    taskIs(10001, 1);
    ViewTask& list = openTasks();
    engine::TableViewCell* const first = rowCell(*list.tableView.get(), 22);
    EXPECT_TRUE(shows(*first, "将农田升到2级"));
    EXPECT_TRUE(shows(*first, "500"));
    EXPECT_FALSE(showsPicture(*first, "ui_icon_oil"));
    EXPECT_TRUE(showsPicture(*first, "ui_icon_money"));
}

TEST_F(TaskListTest, OpeningTestsTheTaskAndTheClaimPaysItOnce) {
    addRecord(20302);  // task 1: a grain field at level 2
    setMoney(100, 5000, 100, 5000, 10);
    taskIs(10001, 1);
    ViewTask& list = openTasks();
    EXPECT_EQ(requestsTo("vellum_taskctrl.php"), (std::vector<std::string>{"ctrl=1&taskid=10001&state=2"}));
    EXPECT_TRUE(world().mainUI->quickTaskCompleted);  // the HUD heard of it

    UIButton* const claim = list.claimButtons[22].get();
    press(claim);
    EXPECT_EQ(state().m_myInfo.gold, 600);
    EXPECT_EQ(fort::TaskMgr::getSingleton().m_taskId, 10002);
    EXPECT_EQ(marks(list), "vG.....................");
    // The claim button of the row it was, pressed again, claims nothing.
    press(claim);
    EXPECT_EQ(state().m_myInfo.gold, 600);
    EXPECT_EQ(requestsTo("vellum_taskctrl.php"),
              (std::vector<std::string>{"ctrl=1&taskid=10001&state=2", "ctrl=1&taskid=10002&state=1"}));
}

TEST_F(TaskListTest, AClaimWaitsForTheTaskItWasMadeFor) {
    taskIs(10005, 2);
    ViewTask& list = openTasks();
    engine::WeakPtr<UIButton> claim = list.claimButtons[18];
    ASSERT_TRUE(claim);
    const int gold = state().m_myInfo.gold;
    // The server moves the chain on before the press: the row is not current any more.
    taskIs(10006, 1);
    list.getAward(5);
    EXPECT_EQ(state().m_myInfo.gold, gold);
    EXPECT_EQ(fort::TaskMgr::getSingleton().m_taskId, 10006);
    EXPECT_TRUE(requestsTo("vellum_taskctrl.php").empty());
}

TEST_F(TaskListTest, GoClosesTheWindowAndPointsAtWhatTheTaskNeeds) {
    taskIs(10014, 1);
    ViewTask& list = openTasks();
    UIButton* const shop = world().mainUI->shopButton;
    ASSERT_NE(shop, nullptr);
    const std::size_t pictures = shop->children().size();
    press(list.goButtons[9].get());  // task 14: a second barracks
    EXPECT_FALSE(world().achievementUI);
    EXPECT_FALSE(world().viewTask);
    ASSERT_EQ(shop->children().size(), pictures + 1);  // the arrow
    engine::Node* const arrow = shop->children().back();
    const engine::Vec2 start = arrow->position();
    wait(0.3f);
    EXPECT_NEAR(arrow->position().y, start.y + 10, 0.5f);
    wait(1.6f);  // three bounces of 0.6 s: the arrow is gone
    EXPECT_EQ(shop->children().size(), pictures);
}

// Titles come from a table the server can replace: their colour marks are
// shown as written.
TEST_F(TaskListTest, ATitleWithColourMarksIsShownAsWritten) {
    fort::TaskMgr::getSingleton().m_rows[10001].info = "#ff0000红字";
    taskIs(10001, 1);
    ViewTask& list = openTasks();
    EXPECT_TRUE(shows(*rowCell(*list.tableView.get(), 22), "##ff0000红字"));
}

}  // namespace
