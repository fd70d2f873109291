// What the reward screens look like: each drawn with the glyph atlas over
// the system's CJK font and the placeholder pictures of the data pack.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/text/TextRenderer.h"
#include "fort/hub/NotifyIds.h"
#include "fort/task/ActivityMgr.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "screens/reward/AchievementUI.h"
#include "screens/reward/Neice.h"
#include "screens/reward/RewardScreensFixture.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"

namespace {

// The glyph atlas manager is a singleton, so it is destroyed before and after each picture: no
// golden draws with an atlas that another test filled, and none leaves its own behind.
class RewardGolden : public reward_test::RewardScreenTest {
protected:
    RewardGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
        setMoney(1200, 5000, 800, 5000, 120);
    }
    ~RewardGolden() override { lumen::MapFont2Mgr::destroySingleton(); }
};

TEST_F(RewardGolden, TheTaskList) {
    taskIs(10004, 2);
    world().mainUI->openAchievementUI(nullptr);
    world().achievementUI->showCZRW(nullptr);
    EXPECT_TRUE(shownAs("task_list.png"));
}

TEST_F(RewardGolden, TheAchievementWindowWithAClaimableStar) {
    // The window opens before the counters arrive, so the picture also depends on an open window
    // taking in the message.
    world().mainUI->openAchievementUI(nullptr);
    // Each position is a kind, holding its counter and its stars; kinds not set below stay at
    // zero.
    std::vector<std::pair<int, int>> kinds(17, {0, 0});
    kinds[0] = {4, 0};   // claimable
    kinds[1] = {30, 1};  // under way
    kinds[2] = {9, 3};   // complete
    achievementsAre(kinds);
    EXPECT_TRUE(shownAs("achievement_window.png"));
}

TEST_F(RewardGolden, TheActivityBoard) {
    addRecord(20103);
    state().m_myInfo.curlevel = 2;
    world().mainUI->menuActivityCallback(nullptr);
    EXPECT_TRUE(shownAs("activity_board.png"));
}

TEST_F(RewardGolden, TheLevelUpPopup) {
    state().m_myInfo.curlevel = 3;
    notify(fort::NotifyId::LevelUp);
    EXPECT_TRUE(shownAs("levelup_popup.png"));
}

TEST_F(RewardGolden, TheEventPanelOnItsSignInTab) {
    // Two sign-ins are claimed and the third day has come, so the third row is the one on offer.
    state().m_lifeDay = 3;
    state().m_loginDay = 2;
    world().showNeiceUI();
    EXPECT_TRUE(shownAs("event_panel.png"));
}

TEST_F(RewardGolden, TheEventsHonourPage) {
    // With 120 trophies and the first milestone claimed, the row for 50 is on offer; later
    // milestones, though reached, wait their turn.
    state().m_myInfo.cup = 120;
    state().m_cupAward = 1;
    world().showNeiceUI();
    world().neice->showIndex(5);
    EXPECT_TRUE(shownAs("event_honour_page.png"));
}

}  // namespace
