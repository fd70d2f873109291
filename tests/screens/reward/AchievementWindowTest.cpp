// The achievement window: the loading picture until the counters come, the
// lines of kinds 0 to 15 with their stars, steps and bars or claim buttons,
// where the list rests, and the claim.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/gui/TableView.h"
#include "engine/gui/TableViewCell.h"
#include "fort/hub/NotifyIds.h"
#include "screens/reward/AchievementUI.h"
#include "screens/reward/RewardScreensFixture.h"
#include "screens/reward/ViewAchievement.h"
#include "screens/reward/ViewTask.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

using reward_test::RewardScreenTest;
using reward_test::shows;

// Counters and stars of the kinds 0 to 16.
using Kinds = std::vector<std::pair<int, int>>;

Kinds noProgress() {
    return Kinds(17, {0, 0});
}

class AchievementWindowTest : public RewardScreenTest {
protected:
    AchievementUI& open() {
        world().mainUI->openAchievementUI(nullptr);
        EXPECT_TRUE(world().achievementUI);
        return *world().achievementUI.get();
    }
    ViewAchievement& list() { return *world().viewAchievement.get(); }
    engine::TableViewCell* line(int kind) {
        return rowCell(*list().tableView.get(), static_cast<std::size_t>(15 - kind));
    }
};

TEST_F(AchievementWindowTest, TheListWaitsForTheCounters) {
    AchievementUI& window = open();
    EXPECT_EQ(requestsTo("buildingctrl2.php"), (std::vector<std::string>{"ctrl=17"}));
    EXPECT_TRUE(window.loadingImage && window.loadingImage->isVisible());
    EXPECT_FALSE(list().isVisible());
    EXPECT_FALSE(world().viewTask->isVisible());
    // As opened, no tab button is offered: the growth-task tab stays out of reach.
    EXPECT_FALSE(window.achievementTabButton->isVisible());
    EXPECT_FALSE(window.taskTabButton->isVisible());

    achievementsAre(noProgress());
    EXPECT_FALSE(window.loadingImage->isVisible());
    EXPECT_TRUE(list().isVisible());
    EXPECT_FLOAT_EQ(list().tableView->contentOffset().y, -1172);  // nothing claimable: the top

    // On the growth-task tab the counters change nothing of the window.
    window.showCZRW(nullptr);
    list().setVisible(false);
    notify(fort::NotifyId::AchievementChanged);
    EXPECT_FALSE(list().isVisible());
    EXPECT_FALSE(window.loadingImage->isVisible());
}

TEST_F(AchievementWindowTest, LinesShowStarsStepsAndTheirBarOrClaim) {
    open();
    Kinds kinds = noProgress();
    kinds[0] = {4, 0};   // gold storage at 4, step 100 needs 3: claimable
    kinds[2] = {10, 3};  // town hall: every step claimed
    kinds[3] = {20, 1};  // obstacles: 20 of 50
    kinds[4] = {7, 5};   // a star count beyond the three steps: complete
    kinds[5] = {20000, 0};
    achievementsAre(kinds);
    EXPECT_FLOAT_EQ(list().tableView->contentOffset().y, -1172);  // kind 0 is the lowest claimable

    engine::TableViewCell* const claimable = line(0);
    EXPECT_TRUE(shows(*claimable, "金库大亨一"));
    EXPECT_TRUE(shows(*claimable, "10"));  // experience
    EXPECT_TRUE(shows(*claimable, "5"));   // gems
    EXPECT_EQ(buttonsOf(*claimable, "ui_achievement_ok").size(), 1u);

    for (const int kind : {2, 4}) {
        engine::TableViewCell* const complete = line(kind);
        EXPECT_TRUE(showsPicture(*complete, "ui_achievement_star3")) << kind;
        EXPECT_TRUE(shows(*complete, "已完成全部成就")) << kind;
        EXPECT_TRUE(buttonsOf(*complete, "ui_achievement_ok").empty()) << kind;
        EXPECT_EQ(panelCount(*complete), 0) << kind;
    }
    EXPECT_TRUE(shows(*line(2), "一城之主三"));

    engine::TableViewCell* const progressing = line(3);
    EXPECT_TRUE(showsPicture(*progressing, "ui_achievement_star1"));
    EXPECT_TRUE(shows(*progressing, "开荒拓土二"));
    EXPECT_TRUE(buttonsOf(*progressing, "ui_achievement_ok").empty());
    EXPECT_EQ(panelCount(*progressing), 3);  // the bar's back, its fill and its gloss

    // With kind 0 done the list rests on kind 5, 510 further down.
    kinds[0] = {1, 0};
    achievementsAre(kinds);
    EXPECT_FLOAT_EQ(list().tableView->contentOffset().y, -662);
}

TEST_F(AchievementWindowTest, AClaimPaysItsOwnKindOnce) {
    open();
    Kinds kinds = noProgress();
    kinds[0] = {4, 0};
    kinds[16] = {6000, 0};  // counts in the HUD's badge, has no line
    achievementsAre(kinds);
    EXPECT_EQ(state().countAchievementNums(), 2);
    const int gems = state().m_myInfo.gem;
    engine::WeakPtr<UIButton> claim = buttonsOf(*line(0), "ui_achievement_ok").front();
    press(claim.get());
    EXPECT_EQ(state().getAchievementStar(0), 1);
    EXPECT_EQ(state().m_myInfo.gem, gems + 5);
    EXPECT_EQ(state().m_myInfo.exp, 10);
    EXPECT_EQ(requestsTo("achievementctrl.php"), (std::vector<std::string>{"ctrl=1&achievement=goldstorage"}));
    EXPECT_TRUE(buttonsOf(*line(0), "ui_achievement_ok").empty());

    // A button carried over from a rebuilt line claims nothing, not another kind.
    kinds[0] = {4, 0};
    kinds[9] = {60, 0};
    achievementsAre(kinds);
    UIButton* const stale = buttonsOf(*line(0), "ui_achievement_ok").front();
    list().claimButtons.assign(16, nullptr);
    list().menuBtnCallback(stale);
    EXPECT_EQ(state().getAchievementStar(0), 0);
    EXPECT_EQ(state().getAchievementStar(9), 0);
}

}  // namespace
