// The activity board: its lines with their progress, the selected line's
// stage with its conditions and every reward it pays, and the claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fort/card/CardMgr.h"
#include "fort/task/ActivityMgr.h"
#include "screens/reward/ActivityUI.h"
#include "screens/reward/RewardScreensFixture.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

using reward_test::RewardScreenTest;

std::string textOf(const UIImgBMFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "?";
}

// The amounts of the shown slots, left to right.
std::vector<std::string> shownSlots(const std::array<ActivityUI::Slot, ActivityUI::kSlots>& slots) {
    std::vector<std::string> shown;
    for (const ActivityUI::Slot& slot : slots) {
        if (slot.amount && slot.amount->isVisible()) {
            shown.push_back(textOf(slot.amount));
        }
    }
    return shown;
}

class ActivityBoardTest : public RewardScreenTest {
protected:
    ActivityBoardTest() {
        addRecord(20103);  // town hall level 3
        state().m_myInfo.curlevel = 2;
        setMoney(0, 100000, 0, 100000, 0);
        fort::CardMgr::getSingleton().m_hun = 0;
        fort::CardMgr::getSingleton().m_totalexp = 0;
    }

    ActivityUI& open() {
        world().mainUI->menuActivityCallback(nullptr);
        EXPECT_TRUE(world().activityUI);
        return *world().activityUI.get();
    }
};

TEST_F(ActivityBoardTest, TheSelectedLineShowsItsStageAndEveryReward) {
    ActivityUI& board = open();
    ASSERT_EQ(board.lineButtons.size(), 9u);
    EXPECT_FALSE(board.lineButtons[0]->isVisible());  // the selected line shows its marker instead
    EXPECT_TRUE(board.lineButtons[1]->isVisible());
    EXPECT_EQ(textOf(board.lineNameTexts[0]), "主城2级");
    EXPECT_EQ(textOf(board.linePercentTexts[0]), "完成");
    // Defences won, 0 of 5; its second condition names no key, which 0 meets.
    EXPECT_EQ(textOf(board.linePercentTexts[7]), "50%");
    EXPECT_EQ(textOf(board.titleText), "主城2级");
    EXPECT_EQ(textOf(board.conditionTexts[0]), "主基地等级:2 级");
    EXPECT_EQ(textOf(board.conditionTexts[1]), "玩家等级:2 级");
    EXPECT_EQ(textOf(board.progressTexts[1]), "完成");
    EXPECT_TRUE(board.claimButton->isVisible());
    // Five kinds paid, five slots: gold, grain, gems, soul, hero experience.
    EXPECT_EQ(shownSlots(board.rewardSlots), (std::vector<std::string>{"5000", "5000", "10", "10", "100"}));
    EXPECT_EQ(shownSlots(board.nextRewardSlots), (std::vector<std::string>{"10000", "10000", "20", "20", "200"}));
}

TEST_F(ActivityBoardTest, AClaimPaysTheStageAndTheLineMovesOn) {
    ActivityUI& board = open();
    press(board.claimButton);
    EXPECT_EQ(state().m_myInfo.gold, 5000);
    EXPECT_EQ(state().m_myInfo.oil, 5000);
    EXPECT_EQ(state().m_myInfo.gem, 10);
    EXPECT_EQ(fort::CardMgr::getSingleton().m_hun, 10);
    EXPECT_EQ(fort::CardMgr::getSingleton().m_totalexp, 100);
    EXPECT_EQ(requestsTo("vellum_activityctrl.php"), (std::vector<std::string>{"ctrl=1&type0=1&type1=1&index=1"}));
    EXPECT_EQ(fort::ActivityMgr::getSingleton().getStage(1, 1), 2);
    // The same line, at its next stage: the player is level 2 of the 4 it needs.
    EXPECT_EQ(board.selectedLine, 1);
    EXPECT_EQ(textOf(board.titleText), "主城3级");
    EXPECT_EQ(textOf(board.progressTexts[1]), "2/4");
    EXPECT_EQ(textOf(board.linePercentTexts[0]), "50%");
    EXPECT_FALSE(board.claimButton->isVisible());
    // Pressed all the same (a stale button), it pays nothing.
    board.getAward(nullptr);
    EXPECT_EQ(state().m_myInfo.gold, 5000);
    EXPECT_EQ(requestsTo("vellum_activityctrl.php").size(), 1u);
}

TEST_F(ActivityBoardTest, ALineWithEveryStageClaimedShowsNothingToClaim) {
    fort::ActivityMgr::getSingleton().setStage(1, 4, 4);  // its three stages claimed
    ActivityUI& board = open();
    press(board.lineButtons[3]);
    EXPECT_EQ(board.selectedLine, 4);
    EXPECT_EQ(textOf(board.linePercentTexts[3]), "无");
    EXPECT_EQ(textOf(board.lineNameTexts[3]), "兵营7级");  // its last stage's name
    EXPECT_EQ(textOf(board.titleText), "");
    EXPECT_EQ(textOf(board.conditionTexts[0]), "");
    EXPECT_TRUE(shownSlots(board.rewardSlots).empty());
    EXPECT_TRUE(shownSlots(board.nextRewardSlots).empty());
    EXPECT_FALSE(board.claimButton->isVisible());
    board.getAward(nullptr);
    EXPECT_TRUE(requestsTo("vellum_activityctrl.php").empty());

    press(board.closeButton);
    EXPECT_FALSE(world().activityUI);
}

}  // namespace
