// The laboratory and the soldier upgrade and information dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "fort/scene/PlayerScene.h"
#include "fort/unit/SoldierInfo.h"
#include "screens/base/LabRules.h"
#include "screens/base/LabUI.h"
#include "screens/base/PlayerUpLevelUI.h"
#include "screens/base/SoldierPanel.h"
#include "screens/base/SoldierUI.h"
#include "shell/MsgUI_break.h"
#include "shell/NotifyUI.h"
#include "support/LogCapture.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using base_test::shows;

// A null label reads as "(none)", so a label the dialog never made fails the comparison with a
// readable text instead of crashing the run.
std::string textOf(const UIImgBMFont* text) {
    return text ? text->getLabel()->getString() : "(none)";
}

// Each test starts from a player with a town hall, a level 1 laboratory, 3000 grain of a capacity
// of 5000 and 100 gems. The helpers open the laboratory or put a research straight into the state,
// and the tests then press buttons and read the labels, the state and the requests sent.
class LaboratoryTest : public base_test::BaseScreenTest {
protected:
    LaboratoryTest() {
        addRecord(20101);
        // Added last on purpose: the gem payment test picks the laboratory as the last of
        // m_myBuildings.
        addRecord(30301, 20, 20);  // laboratory level 1
        setMoney(500, 1000, 3000, 5000, 100);
    }
    // A function that returns a value can't use ASSERT_TRUE, so a laboratory that did not open is
    // reported by EXPECT_TRUE here.
    LabUI& openLab() {
        world().showLabUI();
        EXPECT_TRUE(world().labUI);
        return *world().labUI.get();
    }
    // A research of kind 101's second level with that many seconds left.
    void researching(int seconds) {
        // The id is the level being researched towards, not the one the player has: kind 101 stays
        // at 10101 until the research is finished.
        state().addSoldierUpgradeInfo(10102, seconds);
    }
};

// At most three parts are shown: 90061 seconds are a day, an hour, a minute and a second, and the
// second is dropped. The first part is bare and the later ones have two digits.
TEST(LabRules, TheTimeShowsItsLargestParts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // A zero part in the middle is skipped and doesn't use up a place, so 86461 goes from the day
    // to the minute and still shows its second. Zero seconds are written after an hour and a
    // minute (3660) but not after minutes alone (120).
    const Case cases[] = {
        {86400, "1天"},          {90061, "1天01小时01分"}, {86400 + 61, "1天01分01秒"}, {86405, "1天05秒"},
        {3660, "1小时01分00秒"}, {3605, "1小时05秒"},      {3600, "1小时"},            {61, "1分01秒"},
        {120, "2分"},            {59, "59秒"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lab_rules::researchTime(c.seconds), c.text) << c.seconds;
    }
}

// Rows follow the kinds: row 0 is kind 101, row 1 is 102 and row 2 is 103. A kind with no entry in
// soldierLevels, such as row 1's, counts as level 1.
TEST_F(LaboratoryTest, EachKindsRowShowsItsLevelPriceAndWhetherItCanBeResearched) {
    state().m_myInfo.soldierLevels = {10102, 10301};  // kind 101 at level 2, 103 at its only level
    // Lies between the two prices compared below, 2000 and 800, so one is beyond the player's
    // means and the other is not.
    state().m_myInfo.oil = 1000;
    LabUI& lab = openLab();
    struct Case {
        int row;
        std::string cost;
        std::string level;
        std::string note;
        bool shown;
        bool enabled;
    };
    // A level that needs a better laboratory keeps its price and a visible but disabled button,
    // with the reason in the note. A kind at its top level hides the button and has a text in
    // place of the price.
    const Case cases[] = {
        {0, "2000", "2", "需要2级研究所", true, false},  // level 3 needs laboratory level 2
        {1, "800", "1", "", true, true},
        {2, "已满级", "1", "", false, false},
        {6, "已满级", "1", "", false, false},
    };
    for (const Case& c : cases) {
        const std::size_t i = static_cast<std::size_t>(c.row);
        EXPECT_EQ(textOf(lab.costLabels[i]), c.cost) << c.row;
        EXPECT_EQ(textOf(lab.levelLabels[i]), c.level) << c.row;
        EXPECT_EQ(textOf(lab.rowNotes[i]), c.note) << c.row;
        EXPECT_EQ(lab.upButtons[i]->isVisible(), c.shown) << c.row;
        EXPECT_EQ(lab.upButtons[i]->isEnabled(), c.enabled) << c.row;
    }
    // Prices in the grain's colour: 2000 is more than the 1000 there, 800 is not.
    EXPECT_EQ(lab.costLabels[0]->getLabel()->color(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(lab.costLabels[1]->getLabel()->color(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(textOf(lab.statusLabel), "当前无士兵在操练");
    EXPECT_FALSE(lab.quickButton->isVisible());
    EXPECT_FALSE(lab.runningIcon->isVisible());
}

TEST_F(LaboratoryTest, ALevelTheTableDoesNotHaveIsUnavailableAndLoggedOnce) {
    state().m_myInfo.soldierLevels = {10105};  // kind 101 has three levels
    // In place before the laboratory opens, so that lines written during the opening are counted
    // too.
    testing_support::LogCapture log;
    LabUI& lab = openLab();
    // Lets frames pass, since a row that logged on each refresh would show up as more than one
    // line.
    wait(0.1f);
    EXPECT_FALSE(lab.upButtons[0]->isVisible());
    EXPECT_EQ(textOf(lab.costLabels[0]), "已满级");
    int lines = 0;
    for (const std::string& line : log.lines()) {
        // The comparison adds 1 for a line that names the row and 0 for another.
        lines += line.find("soldier row 0") != std::string::npos;
    }
    EXPECT_EQ(lines, 1) << log.text();
}

TEST_F(LaboratoryTest, ARunningResearchCountsDownAndDisablesEveryButton) {
    // One second past a price step: a gem covers 240 seconds and a started step counts whole, so
    // 241 costs 2 and 240 costs 1.
    researching(241);
    LabUI& lab = openLab();
    wait(0.05f);
    EXPECT_TRUE(lab.quickButton->isVisible());
    EXPECT_TRUE(lab.runningIcon->isVisible());
    EXPECT_EQ(lab.runningIcon->getSprite()->spriteFrame()->name(), "player3_1.png");
    EXPECT_EQ(textOf(lab.statusLabel), "剩余操练时间:\n4分01秒");
    EXPECT_EQ(textOf(lab.priceLabel), "2");
    for (UIButton* button : lab.upButtons) {
        EXPECT_FALSE(button->isEnabled());
    }
    // Changed by hand because no map is shown here to count the research down; the dialog picks
    // the new value up from the state on its next frame.
    state().m_lab.times[0] = 240;
    wait(0.05f);
    EXPECT_EQ(textOf(lab.priceLabel), "1");
    // The research ends: the next frame shows the laboratory idle again.
    state().m_lab.times[0] = 0;
    wait(0.05f);
    EXPECT_EQ(textOf(lab.statusLabel), "当前无士兵在操练");
    // Row 1 asks 800 of the 3000 grain and no better laboratory, so only the running research had
    // held its button back.
    EXPECT_TRUE(lab.upButtons[1]->isEnabled());
}

TEST_F(LaboratoryTest, TheCountdownFollowsTheLaboratoryOnTheMap) {
    showMap();  // the laboratory on the map steps its research
    researching(125);
    LabUI& lab = openLab();
    wait(0.05f);
    EXPECT_EQ(textOf(lab.statusLabel), "剩余操练时间:\n2分05秒");
    // Three frames of a second: 186 steps of 16 ms, two whole seconds.
    for (int second = 0; second < 3; ++second) {
        // 1000 ms hold 62 whole steps of 16 ms, or 992 ms. Three calls make 2976 ms, so the third
        // second isn't complete and 125 falls to 123.
        fort::PlayerScene::getSingleton().onIdle(1000);
    }
    wait(0.05f);
    EXPECT_EQ(textOf(lab.statusLabel), "剩余操练时间:\n2分03秒");
}

TEST_F(LaboratoryTest, TheQuickFinishPaysOnceOrOpensTheGemShortageBox) {
    researching(2400);  // 10 gems
    LabUI& lab = openLab();
    // One gem short of the price: nothing may be taken or sent, only the shortage box asked for.
    state().m_myInfo.gem = 9;
    lab.quickButton->activate();
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoGems);
    EXPECT_EQ(state().m_myInfo.gem, 9);
    EXPECT_TRUE(requests().empty());
    world().hideMsgUI_break();

    advance();
    state().m_myInfo.gem = 100;
    lab.quickButton->activate();
    // The first press has already ended the research, so this one must find nothing to pay for:
    // 100 gems become 90, not 80.
    lab.quickButton->activate();  // the same frame
    EXPECT_EQ(state().m_myInfo.gem, 90);
    EXPECT_EQ(state().getMySoldierLevel(10101), 10102);
    EXPECT_FALSE(lab.quickButton->isVisible());
    // The gems spent travel in m0; grain goes in m2, as the research test below shows.
    EXPECT_EQ(requests().front(), "buildingctrl2.php ctrl=12&m0=10&m1=0&m2=0&msgnums=1");
}

// The dialog learns its soldier from m_infoSoldierId, which the button sets to the kind's current
// level and closing puts back to 0.
TEST_F(LaboratoryTest, AnUpgradeButtonOpensTheSoldierUpgradeDialogForItsKind) {
    LabUI& lab = openLab();
    lab.upButtons[1]->activate();
    ASSERT_TRUE(world().playerUpLevelUI);
    EXPECT_EQ(state().m_infoSoldierId, 10201);
    EXPECT_TRUE(sheetLoaded("soldierui"));
    world().playerUpLevelUI->menuCloseCallback(nullptr);
    EXPECT_FALSE(world().playerUpLevelUI);
    EXPECT_EQ(state().m_infoSoldierId, 0);
    EXPECT_FALSE(mapInput());  // the laboratory is still open
    EXPECT_TRUE(world().labUI);
}

// ----- the soldier upgrade dialog ------------------------------------------------------

class SoldierUpgradeTest : public LaboratoryTest {
protected:
    PlayerUpLevelUI& openFor(int unitId) {
        openLab();
        // Must be set before the dialog is shown, since the call that shows it takes no id.
        state().m_infoSoldierId = unitId;
        world().showPlayerLevelUpUI();
        EXPECT_TRUE(world().playerUpLevelUI);
        return *world().playerUpLevelUI.get();
    }
};

// Each text gives the present value and the gain of the next level. Both bars are measured against
// the kind's top level: health 45 rises by 9 to 54, and the top is 65.
TEST_F(SoldierUpgradeTest, ItComparesTheLevelWithTheNextAndTheKindsTop) {
    const PlayerUpLevelUI& up = openFor(10101);
    EXPECT_TRUE(shows(up, "步兵"));
    EXPECT_EQ(textOf(up.panel.texts[0]), "生命值：45+9");
    EXPECT_EQ(textOf(up.panel.texts[1]), "伤害：8+3");
    EXPECT_EQ(textOf(up.panel.texts[2]), "训练花费：25+15");
    EXPECT_FLOAT_EQ(up.panel.bars[0]->progress, 45.0f / 65.0f);
    EXPECT_FLOAT_EQ(up.panel.nextBars[0]->progress, 54.0f / 65.0f);
    EXPECT_EQ(up.priceLabel->getLabel()->getString(), "500");
    EXPECT_TRUE(up.upButton->isEnabled());
    EXPECT_TRUE(shows(up, "任意目标"));
    EXPECT_TRUE(shows(up, "20秒"));
}

TEST_F(SoldierUpgradeTest, StartingAResearchClosesTheDialogAndShowsItInTheLaboratory) {
    PlayerUpLevelUI& up = openFor(10101);
    up.upButton->activate();
    // A second press in the same frame must not pay again: 3000 grain less one price of 500 leaves
    // 2500, and only two requests go out.
    up.upButton->activate();
    EXPECT_FALSE(world().playerUpLevelUI);
    EXPECT_EQ(state().m_infoSoldierId, 0);
    EXPECT_EQ(state().m_myInfo.oil, 2500);
    EXPECT_EQ(state().getCurUpgradeSoldier(), 10102);
    EXPECT_TRUE(world().labUI->quickButton->isVisible());
    const std::vector<std::string> sent = requests();
    ASSERT_EQ(sent.size(), 2u);
    // The payment is sent first, then the research it paid for.
    EXPECT_EQ(sent[0], "buildingctrl2.php ctrl=12&m0=0&m1=0&m2=500&msgnums=1");
    // Only the start is compared, because the current time that follows differs from run to run.
    EXPECT_EQ(sent[1].rfind("soldierupgradectrl.php ctrl=3&nums=1&offtime=0&msgnums=2&curtime=", 0), 0u) << sent[1];
    EXPECT_NE(sent[1].find("&soldier0=10102&lasttime0=3600"), std::string::npos) << sent[1];
}

TEST_F(SoldierUpgradeTest, TooLittleGrainAsksToPayTheRestWithGems) {
    // 300 grain against a price of 500 leaves the 200 that the box asks about, while the capacity
    // of 5000 has room for the whole price.
    setMoney(500, 1000, 300, 5000, 100);
    showMap();
    select(*state().m_myBuildings.back());  // the laboratory, as the HUD opened it
    PlayerUpLevelUI& up = openFor(10101);
    up.upButton->activate();
    EXPECT_TRUE(world().playerUpLevelUI);
    ASSERT_TRUE(world().msgUI_break);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoOil);
    // Tells the box what to take up again once the gems are paid, here the research that was
    // refused.
    EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetryResearch);
    EXPECT_EQ(textOf(world().msgUI_break->textLabel), "粮草不足200，是否使用钻石补足？");
    // Paying buys the grain and starts the research.
    world().msgUI_break->payButton->activate();
    EXPECT_EQ(state().getCurUpgradeSoldier(), 10102);
    EXPECT_FALSE(world().playerUpLevelUI);
    EXPECT_EQ(state().m_infoSoldierId, 0);
    EXPECT_TRUE(world().labUI->quickButton->isVisible());
}

TEST_F(SoldierUpgradeTest, AResearchAboveTheGrainCapacityIsRefusedWithAToast) {
    // The price of 500 is above the capacity of 400, so buying the missing grain could not help.
    // This check comes before the shortage box, although 300 grain is too little as well.
    setMoney(500, 1000, 300, 400, 100);
    PlayerUpLevelUI& up = openFor(10101);
    up.upButton->activate();
    EXPECT_TRUE(world().playerUpLevelUI);
    EXPECT_FALSE(world().msgUI_break);
    EXPECT_TRUE(shows(*world().notifyUI.get(), "粮仓容量不足，请先升级粮仓"));
    EXPECT_TRUE(requests().empty());
}

// The laboratory does one research at a time, so one of kind 101 also blocks kind 102.
TEST_F(SoldierUpgradeTest, TheButtonFollowsTheLaboratoryAndIsCheckedAgainWhenPressed) {
    researching(100);  // kind 101 researches
    PlayerUpLevelUI& up = openFor(10201);
    EXPECT_FALSE(up.upButton->isEnabled());
    state().m_lab.times[0] = 0;  // done
    wait(0.05f);
    EXPECT_TRUE(up.upButton->isEnabled());
    // A research started meanwhile: the button still reads enabled until the next frame.
    state().addSoldierUpgradeInfo(10103, 50);
    up.upButton->activate();
    // Nothing was paid and the dialog stays open, because the press looks at the laboratory again
    // and doesn't rely on the button's last drawn state.
    EXPECT_EQ(state().m_myInfo.oil, 3000);
    EXPECT_TRUE(world().playerUpLevelUI);
}

// With no next level the price is empty and the present value is itself the top, so the bar is
// full at 65 of 65.
TEST_F(SoldierUpgradeTest, AtTheTopLevelThereIsNothingToResearch) {
    state().m_myInfo.soldierLevels = {10103};
    const PlayerUpLevelUI& up = openFor(10103);
    EXPECT_FALSE(up.upButton->isEnabled());
    EXPECT_EQ(up.priceLabel->getLabel()->getString(), "");
    EXPECT_EQ(textOf(up.panel.texts[0]), "生命值：65");  // no gain to show
    EXPECT_FLOAT_EQ(up.panel.bars[0]->progress, 1.0f);
}

// ----- the soldier information dialog --------------------------------------------------

TEST(SoldierStats, FactsNameTheTargetsDamageAndNumbers) {
    struct Case {
        int target;
        int radius;
        int air;
        int ground;
        std::vector<std::string> values;
    };
    // Any radius above 0 reads as area damage. Ground and air are named together only when both
    // flags are set; the third case has air alone and reads as ground. Target 3 has no name and
    // gives an empty text.
    const Case cases[] = {
        {0, 0, 0, 1, {"任意目标", "单体伤害", "地面", "2", "30秒", "24"}},
        {1, 1, 1, 1, {"防御建筑", "范围伤害", "地面和空中", "2", "30秒", "24"}},
        {2, 0, 1, 0, {"资源建筑", "单体伤害", "地面", "2", "30秒", "24"}},
        {5, 0, 0, 1, {"城墙", "单体伤害", "地面", "2", "30秒", "24"}},
        {3, 0, 0, 1, {"", "单体伤害", "地面", "2", "30秒", "24"}},
    };
    app_test::GamePack pack;
    for (const Case& c : cases) {
        fort::SoldierInfo unit;
        unit.PreferedTargetBuilding = c.target;
        unit.DamageRadius = c.radius;
        unit.AirTargets = c.air;
        unit.GroundTargets = c.ground;
        unit.HousingSpace = 2;
        unit.TrainingTime = 30;
        unit.Speed = 24;
        std::vector<std::string> values;
        for (const auto& fact : soldier_stats::facts(unit)) {
            // Only the values are compared, in the order the dialog lists them; the captions in
            // the first half of each pair are left out.
            values.push_back(fact.second);
        }
        EXPECT_EQ(values, c.values) << c.target;
    }
}

TEST_F(LaboratoryTest, TheInformationDialogShowsTheCurrentLevelAndClosesEveryWay) {
    state().m_myInfo.soldierLevels = {10103};
    // Each way out gets a dialog of its own, and the soldier is set again each time because
    // closing clears it.
    for (int way = 0; way < 3; ++way) {
        state().m_infoSoldierId = 10103;
        // Switched off by hand so that the check after closing means something: this dialog must
        // not give input back to the map.
        setMapInput(false);
        world().showSoldierUI();
        ASSERT_TRUE(world().soldierUI);
        SoldierUI& info = *world().soldierUI.get();
        EXPECT_EQ(textOf(info.panel.texts[0]), "生命值：65");
        EXPECT_EQ(textOf(info.panel.texts[2]), "训练花费：60");
        EXPECT_FLOAT_EQ(info.panel.bars[1]->progress, 1.0f);  // the top level
        std::vector<UIButton*> buttons = base_test::buttonsIn(info);
        ASSERT_EQ(buttons.size(), 3u);  // close, back, OK
        buttons[static_cast<std::size_t>(way)]->activate();
        EXPECT_FALSE(world().soldierUI);
        EXPECT_EQ(state().m_infoSoldierId, 0);
        EXPECT_FALSE(mapInput());
    }
}

}  // namespace
