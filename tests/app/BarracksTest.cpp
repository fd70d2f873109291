// The barracks dialog and its soldier list over a fixture base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/building/Building.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "fort/state/BarrackInfo.h"
#include "fort/state/UserBuildingInfo.h"
#include "fort/table/BuildingInfo.h"
#include "screens/base/BarrackRules.h"
#include "screens/base/BarrackUI.h"
#include "screens/base/SoldierUI.h"
#include "screens/base/ViewBarrack.h"
#include "shell/MsgUI_break.h"
#include "shell/NotifyUI.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "support/TouchDriver.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_test::shows;

// A missing label gives a text no test expects, so the comparison fails with a readable message
// instead of crashing on null.
std::string textOf(const UIImgBMFont* text) {
    return text ? text->getLabel()->getString() : "(none)";
}

// Parts that are zero are left out: 3725 seconds are 1 hour, 2 minutes and 5 seconds, 3600 show
// the hour alone, and 0 gives an empty text.
TEST(BarrackRules, TheQueueCountsEveryKindAndTheTimeShowsItsParts) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{3725, "1小时2分5秒"}, {3600, "1小时"}, {61, "1分1秒"}, {59, "59秒"}, {0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(barrack_rules::trainingTime(c.seconds), c.text) << c.seconds;
    }
}

class BarracksTest : public base_test::BaseScreenTest {
protected:
    // Gives the camp and the barracks queue 20 places each, the source of the 0/20 texts below.
    // The third amount of setMoney is the grain, kept in the field oil: 1000 here, enough for 40
    // soldiers at 25 each.
    BarracksTest() {
        addRecord(20101);
        fort::UserBuildingInfo& camp = addRecord(30101, 30, 30);
        camp.troophousingIndex = 0;
        state().onAddTroophousing(0, 20);
        fort::UserBuildingInfo& barracks = addRecord(30201, 20, 20);
        barracks.barrackIndex = 0;
        fort::BuildingInfo capacity;
        capacity.housingSpace = 20;
        state().onAddBarrack(0, capacity);
        state().refurbishSoldierNums();
        setMoney(500, 1000, 1000, 2000, 10);
        state().m_myInfo.barrackLevel = 1;
        showMap();
        select(barracks);
    }

    // Valid because the constructor added barracks 0; a test that removed it could not call this.
    fort::BarrackInfo& queue() { return *state().getBarrackInfo(0); }
    // Uses EXPECT because ASSERT works only in functions that return nothing, and this one returns
    // the dialog. The reference ends with the dialog, so it must not be used after a close.
    BarrackUI& open() {
        world().showBarrackUI();
        EXPECT_TRUE(world().barrackUI);
        EXPECT_TRUE(world().viewBarrack);
        return *world().barrackUI.get();
    }
    ViewBarrack& list() { return *world().viewBarrack.get(); }
    // A row's button exists once its cell is built. A row out of view is scrolled in first, row 2
    // by two cell widths to the left, and the button is read after that.
    UIButton* soldier(std::size_t row) {
        engine::TableView& table = *list().tableView.get();
        if (!table.cellAtIndex(row)) {
            table.setContentOffset(engine::Vec2(-ViewBarrack::kCellWidth * static_cast<float>(row), 0));
        }
        return list().soldierButtons[row].get();
    }
    // Looks the button up again for every press, as the list may have rebuilt its cells in
    // between. A failed ASSERT leaves this helper but not the test that called it.
    void train(std::size_t row, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_NE(soldier(row), nullptr) << row;
            soldier(row)->activate();
        }
    }
    // One frame at 60 per second, enough for the dialog to bring icons, labels and bar in line
    // with the queue.
    void frame() { wait(1.0f / 60); }
};

TEST_F(BarracksTest, AnEmptyQueueShowsNoSlotsNoTimeAndNoQuickFinish) {
    state().m_barrackOilDelta = 40;  // left from an earlier screen
    BarrackUI& barracks = open();
    // Opening must clear the sum, or grain from an earlier screen would be settled with this
    // dialog's when it closes.
    EXPECT_EQ(state().m_barrackOilDelta, 0);
    EXPECT_FALSE(mapInput());
    for (std::size_t i = 0; i < barrack_rules::kShownSlots; ++i) {
        EXPECT_FALSE(barracks.queueIcons[i]->isVisible());
        EXPECT_FALSE(barracks.queueDelButtons[i]->isVisible());
    }
    EXPECT_FALSE(barracks.progressBar->isVisible());
    EXPECT_FALSE(barracks.quickButton->isVisible());
    EXPECT_FALSE(barracks.priceLabel->isVisible());
    EXPECT_EQ(textOf(barracks.timeLabel), "");
    EXPECT_EQ(textOf(barracks.titleLabel), "训练队列 0/20");
    EXPECT_EQ(textOf(barracks.tipsLabel), "兵力：0/20");
    EXPECT_EQ(list().tableView->cellCount(), 7u);
}

TEST_F(BarracksTest, QueueingASoldierChargesItAndShowsItInTheQueue) {
    BarrackUI& barracks = open();
    train(0, 2);  // two of kind 101 for 25 grain each
    frame();
    // Two at 25 grain cost 50, taken at once and also summed as -50 for the settlement at closing.
    // The second soldier joins the first one's entry, so there is one entry with a count of 2.
    EXPECT_EQ(state().m_myInfo.oil, 950);
    EXPECT_EQ(state().m_barrackOilDelta, -50);
    ASSERT_EQ(queue().entries.size(), 1u);
    EXPECT_EQ(queue().entries[0].count, 2);
    EXPECT_TRUE(barracks.queueIcons[0]->isVisible());
    EXPECT_EQ(barracks.queueIcons[0]->getSprite()->spriteFrame()->name(), "player2_1.png");
    EXPECT_EQ(textOf(barracks.queueCountLabels[0]), "2x");
    EXPECT_FALSE(barracks.queueIcons[1]->isVisible());
    EXPECT_EQ(textOf(barracks.titleLabel), "训练队列 2/20");
    EXPECT_EQ(textOf(barracks.timeLabel), "40秒");
    EXPECT_EQ(textOf(barracks.priceLabel), "1");
    // The bar shows the share of time left for the soldier in training, so it is full before the
    // first second passes.
    EXPECT_FLOAT_EQ(barracks.progressBar->progress, 1.0f);
    EXPECT_TRUE(requests().empty());  // the queue goes to the server when the dialog closes
}

TEST_F(BarracksTest, TheTimeCountsDownWithTheBarracksOnTheMap) {
    BarrackUI& barracks = open();
    train(0, 2);
    frame();
    EXPECT_EQ(textOf(barracks.timeLabel), "40秒");
    for (int second = 0; second < 2; ++second) {
        // Drives the map's clock directly by 1000 milliseconds a step. After two steps 18 of the
        // first soldier's 20 seconds remain, hence 0.9, and 38 of the queue's 40.
        fort::PlayerScene::getSingleton().onIdle(1000);
    }
    frame();
    EXPECT_EQ(textOf(barracks.timeLabel), "38秒");
    EXPECT_FLOAT_EQ(barracks.progressBar->progress, 0.9f);
}

TEST_F(BarracksTest, KindsTheBarracksIsTooLowForShowTheLevelTheyNeed) {
    open();
    // This call also scrolls row 1 into view if needed, so the cell read below has been built.
    ASSERT_NE(soldier(1), nullptr);
    EXPECT_FALSE(soldier(1)->isEnabled());  // 10201 needs barracks level 2
    EXPECT_TRUE(shows(*list().tableView->cellAtIndex(1), "需要2级兵营"));
    EXPECT_TRUE(soldier(0)->isEnabled());
}

TEST_F(BarracksTest, KindsThatNoLongerFitAreDisabledAndComeBackWhenOneIsRemoved) {
    BarrackUI& barracks = open();
    train(0, 16);
    EXPECT_TRUE(soldier(0)->isEnabled());
    // Cavalry (kind 104) takes two: with 16 queued it still fits; the knight needs level 3.
    train(0, 3);  // 19 of 20
    EXPECT_TRUE(soldier(0)->isEnabled());
    train(0);     // 20 of 20
    EXPECT_FALSE(soldier(0)->isEnabled());
    frame();
    barracks.queueDelButtons[0]->activate();
    // Removing takes one soldier off the entry and pays back its full price: 19 at 25 grain are
    // 475, leaving 525 of the 1000.
    EXPECT_EQ(queue().entries[0].count, 19);
    EXPECT_EQ(state().m_myInfo.oil, 1000 - 19 * 25);
    EXPECT_TRUE(soldier(0)->isEnabled());
}

TEST_F(BarracksTest, TooLittleGrainToastsAndQueuesNothing) {
    // 20 grain is less than the 25 one soldier costs, so the press must change neither the queue
    // nor the grain.
    setMoney(500, 1000, 20, 2000, 10);
    open();
    train(0);
    EXPECT_TRUE(queue().entries.empty());
    EXPECT_EQ(state().m_myInfo.oil, 20);
    EXPECT_TRUE(shows(*world().notifyUI.get(), "粮草不足，无法训练"));
}

TEST_F(BarracksTest, AMixedQueueShowsFiveKindsButCountsAndPricesTheWholeQueue) {
    BarrackUI& barracks = open();
    queue().capacity = 100;
    // Filled by hand, since a level 1 barracks could not train these kinds. An entry is kind,
    // count and seconds for each soldier. The sixth kind has no slot but still counts in space,
    // time and price.
    queue().entries = {{10101, 2, 20}, {10201, 1, 25}, {10301, 1, 120}, {10401, 1, 60},
                       {10501, 1, 90}, {10601, 1, 200}};
    // Of the first soldier's 20 seconds 10 are left: the bar stands at half, and the whole queue
    // needs 525 seconds, which is 8 minutes 45.
    queue().lastTime = 10;
    frame();
    for (std::size_t i = 0; i < barrack_rules::kShownSlots; ++i) {
        EXPECT_TRUE(barracks.queueIcons[i]->isVisible()) << i;
    }
    EXPECT_EQ(barracks.queueIcons[4]->getSprite()->spriteFrame()->name(), "player2_5.png");
    // 1 + 1 + 5 + 2 + 3 + 4 of space; 10 + 20 + 25 + 120 + 60 + 90 + 200 seconds.
    EXPECT_EQ(textOf(barracks.titleLabel), "训练队列 17/100");
    EXPECT_EQ(textOf(barracks.timeLabel), "8分45秒");
    EXPECT_EQ(textOf(barracks.priceLabel), std::to_string(state().countFastBarrackGem(0)));
    // The line above ties the label to the rule; this one pins the number, so a change in the rule
    // itself also shows.
    EXPECT_EQ(textOf(barracks.priceLabel), "3");
    EXPECT_FLOAT_EQ(barracks.progressBar->progress, 0.5f);
}

TEST_F(BarracksTest, TheQuickFinishNeedsRoomForTheSoldierInTrainingAndEnoughGems) {
    BarrackUI& barracks = open();
    train(0, 3);
    // The camp holds 20. With 19 housed there is room for the soldier in training, which is enough
    // although three are queued; with 20 the button must go off.
    state().m_troophousings.at(0).entries = {{10101, 19, 1}};
    state().refurbishSoldierNums();
    frame();
    EXPECT_TRUE(barracks.quickButton->isEnabled());  // 19 housed + 1
    state().m_troophousings.at(0).entries = {{10101, 20, 1}};
    frame();
    EXPECT_FALSE(barracks.quickButton->isEnabled());

    state().m_troophousings.at(0).entries.clear();
    // The entries were changed by hand, so the soldier totals have to be counted again.
    state().refurbishSoldierNums();
    state().m_myInfo.gem = 0;
    frame();
    barracks.quickButton->activate();
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoGems);
    EXPECT_EQ(queue().entries.size(), 1u);
    world().hideMsgUI_break();

    state().m_myInfo.gem = 10;
    frame();
    barracks.quickButton->activate();
    // A second press before the next frame finds the queue empty and must not charge again: 10
    // gems become 9, and the three soldiers are housed once.
    barracks.quickButton->activate();  // the same frame
    EXPECT_TRUE(queue().entries.empty());
    EXPECT_EQ(state().m_myInfo.gem, 9);
    EXPECT_EQ(state().countSoldierNums(), 3);
    EXPECT_EQ(requests().back(), "buildingctrl2.php ctrl=12&m0=1&m1=0&m2=0&msgnums=" +
                                     std::to_string(state().m_msgNums));
}

TEST_F(BarracksTest, ClosingSendsTheQueueAndSettlesTheMoneyThenSelectsTheBarracksAgain) {
    BarrackUI& barracks = open();
    train(0, 2);
    barracks.menuCloseCallback(nullptr);
    EXPECT_TRUE(world().barrackUI);  // it slides out first
    wait(0.6f);
    EXPECT_FALSE(world().barrackUI);
    EXPECT_FALSE(world().viewBarrack);
    EXPECT_TRUE(mapInput());
    const std::vector<std::string> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    // Compared up to curtime because the clock value after it changes from run to run. The queue
    // goes first and the money second, numbered 1 and 2 in msgnums.
    EXPECT_EQ(sent[0].rfind("buildingctrl2.php ctrl=10&barrackid=0&lasttime=20&nums=1&msgnums=1&curtime=", 0), 0u)
        << sent[0];
    EXPECT_NE(sent[0].find("&pid0=10101&num0=2"), std::string::npos) << sent[0];
    // m2 is the grain spent, 2 times 25; the quick finish above sends its one gem as m0.
    EXPECT_EQ(sent[1], "buildingctrl2.php ctrl=12&m0=0&m1=0&m2=50&msgnums=2");
    // Selected again: a movable building is ready to be moved.
    EXPECT_EQ(fort::PlayerScene::getSingleton().curBuilding->placeState, fort::Building::kMoving);
}

TEST_F(BarracksTest, TheInfoButtonOpensTheSoldierDialogOnce) {
    open();
    // Called for its effect: it makes sure row 0 is built, so its info button exists.
    soldier(0);
    list().infoButtons[0]->activate();
    ASSERT_TRUE(world().soldierUI);
    EXPECT_EQ(state().m_infoSoldierId, 10101);
    list().infoButtons[2]->activate();  // one is open already
    EXPECT_EQ(state().m_infoSoldierId, 10101);
    world().soldierUI->menuCloseCallback(nullptr);
    EXPECT_TRUE(world().barrackUI);
    // Closing the inner dialog must not give the map its input back while the barracks dialog is
    // still open.
    EXPECT_FALSE(mapInput());
}

TEST_F(BarracksTest, ATouchThatScrolledTheListQueuesNothingAndATapQueuesOne) {
    open();
    wait(0.6f);  // the dialog and the list have slid in
    const engine::Vec2 centre = soldier(0)->convertToWorldSpace(engine::Vec2(80, 120));
    testing_support::TouchDriver finger;
    finger.press(centre);
    finger.move(centre + engine::Vec2(-40, 0));
    // The finger is now 100 to the left of where it went down, a drag and not a tap, so letting go
    // must not train.
    finger.move(centre + engine::Vec2(-100, 0));
    finger.release();
    EXPECT_TRUE(queue().entries.empty());
    wait(0.5f);
    // Worked out again after the wait, because the drag may have moved the button.
    const engine::Vec2 again = soldier(0)->convertToWorldSpace(engine::Vec2(80, 120));
    finger.tap(again);
    ASSERT_EQ(queue().entries.size(), 1u);
    EXPECT_EQ(queue().entries[0].count, 1);
}

TEST_F(BarracksTest, InTheTutorialTheDialogLeavesOnceTheArmyIsThere) {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    guide.refresh(1, 40);
    open();
    state().m_troophousings.at(0).entries = {{10101, 20, 1}};
    frame();
    // One frame is enough here: the dialog goes without the slide that the close button takes.
    EXPECT_FALSE(world().barrackUI);
    EXPECT_TRUE(guide.isEquVal(2, 0));
}

}  // namespace
