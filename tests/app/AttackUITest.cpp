// The attack menu: its tabs, the opponent search and its refusals, the way
// to the campaign map; the army and hero lists; the battle-log list with its
// replay and counter-attack buttons, over entries refilled or lying.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BattleScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "screens/battle/AttackUI.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/MapUI.h"
#include "screens/battle/ViewAttack.h"
#include "screens/battle/ViewAttackHero.h"
#include "screens/battle/ViewAttackMsg.h"
#include "shell/MsgUI_break.h"
#include "support/LogCapture.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

using battle_test::buttonsIn;
using battle_test::shows;

class AttackUITest : public battle_test::BattleScreenTest {
protected:
    // Hands out a plain pointer that the world still owns: it is null if no menu was opened and
    // must not be used once the menu has closed.
    AttackUI* open() {
        world().showAttackUI();
        return world().attackUI.get();
    }
    // Searching backwards from position 0 can match at the very start alone, so this is a
    // starts-with test over the requests recorded so far.
    bool sent(const std::string& prefix) const {
        for (const std::string& request : requests()) {
            if (request.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(AttackUITest, OpensOnTheArmyTabWithItsListsAndAsksForNothing) {
    houseSoldiers({{10101, 8}, {10201, 5}, {10301, 2}});
    AttackUI* const menu = open();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->activeTab, AttackUI::Tab::kArmy);
    EXPECT_FALSE(seen(menu->armyTab));
    EXPECT_TRUE(seen(menu->armyTabLit));
    EXPECT_TRUE(seen(menu->attackLogTab));
    EXPECT_TRUE(seen(menu->armyPane));
    EXPECT_FALSE(seen(menu->loadingImage));
    ASSERT_TRUE(world().viewAttack && world().viewAttackHero && world().viewAttackMsg);
    EXPECT_TRUE(seen(world().viewAttack.get()));
    EXPECT_FALSE(seen(world().viewAttackMsg.get()));
    EXPECT_EQ(world().viewAttack->columnCount, 2u) << "three soldier kinds, two to a column";
    EXPECT_EQ(world().viewAttackHero->heroCount, 0u);
    // The price depends on the town hall, so a fixture with another level would need another
    // number here and in the gold cases of the search test.
    EXPECT_TRUE(shows(*menu, "75")) << "the search price of town-hall level 3";
    EXPECT_FALSE(sent("vellum_otherctrl3.php")) << "no log request at opening";
    EXPECT_FALSE(mapInput());
}

// The three presses run on one menu, so each starts from the tab the previous one left. The army
// tab comes last and thereby proves the way back from a log: panes and lit tabs must be undone as
// well as set.
TEST_F(AttackUITest, EachTabSetsItsWholeStateAndAsksForItsLog) {
    struct Case {
        void (AttackUI::*press)(engine::Ref*);
        AttackUI::Tab tab;
        const char* request;  // nullptr: none
    };
    const Case cases[] = {
        {&AttackUI::showAtt, AttackUI::Tab::kAttackLog, "vellum_otherctrl3.php ctrl=1"},
        {&AttackUI::showDef, AttackUI::Tab::kDefenceLog, "otherctrl2.php ctrl=2"},
        {&AttackUI::showSoldier, AttackUI::Tab::kArmy, nullptr},
    };
    AttackUI* const menu = open();
    ASSERT_TRUE(menu);
    for (const Case& c : cases) {
        // Counted before the press, so that a log tab must add exactly one request and the army
        // tab none, whatever the earlier cases sent.
        const std::size_t before = requests().size();
        (menu->*c.press)(nullptr);
        const bool army = c.tab == AttackUI::Tab::kArmy;
        EXPECT_EQ(menu->activeTab, c.tab);
        EXPECT_EQ(seen(menu->armyTabLit), army);
        EXPECT_EQ(seen(menu->attackLogTabLit), c.tab == AttackUI::Tab::kAttackLog);
        EXPECT_EQ(seen(menu->defenceLogTabLit), c.tab == AttackUI::Tab::kDefenceLog);
        EXPECT_EQ(seen(menu->armyPane), army);
        EXPECT_EQ(seen(menu->loadingImage), !army);
        EXPECT_EQ(seen(world().viewAttack.get()), army);
        EXPECT_EQ(seen(world().viewAttackMsg.get()), !army);
        if (c.request) {
            ASSERT_EQ(requests().size(), before + 1);
            EXPECT_EQ(requests().back().rfind(c.request, 0), 0u) << requests().back();
        } else {
            EXPECT_EQ(requests().size(), before);
        }
    }
}

TEST_F(AttackUITest, ArrivingLogsGoToTheTabThatShows) {
    AttackUI* const menu = open();
    menu->showAtt(nullptr);  // its request empties the own log
    state().m_attackLogs = {logRecord(31, "张飞", 12)};
    state().m_defenceLogs = {raidOnMe(41, "吕布", 5), raidOnMe(42, "袁绍", -3)};
    menu->showDef(nullptr);  // the attack log's answer arrives while the defence tab shows
    // Set again after the press, so the records are there whatever the defence tab's own request
    // did to its log.
    state().m_defenceLogs = {raidOnMe(41, "吕布", 5), raidOnMe(42, "袁绍", -3)};
    notify(fort::NotifyId::BattleLogArrived);
    EXPECT_FALSE(seen(menu->loadingImage));
    // Tab 1 is the defence log. The attack log was given one record and the defence log two, so
    // the row count tells which of them was drawn.
    EXPECT_EQ(world().viewAttackMsg->logTab, 1);
    EXPECT_EQ(world().viewAttackMsg->rowCount, 2u);
}

// Each case sets troops, shield, gold and tutorial position, then presses the search once. The
// first case fails on all three counts (no troops, 600 seconds of shield, 10 gold against a price
// of 75) and must report the troops, which fixes the order of the checks. The two shield cases
// differ in the tutorial step alone: step 16 is refused, step 15 goes ahead.
TEST_F(AttackUITest, TheSearchShowsTheFirstRefusalOrLeavesHome) {
    struct Case {
        const char* what;
        int troops;
        int shieldSeconds;
        int gold;
        int tutorialStep;
        int tutorialSub;
        int boxType;  // 0: the search goes ahead
        int boxExtra;
        const char* boxText;
        const char* request;
    };
    const Case cases[] = {
        {"no army under a shield", 0, 600, 10, 999, 0, MsgUI_break::kNoSoldiers, 2, "你还没有士兵，请先在兵营训练士兵。",
         nullptr},
        {"a shield", 20, 600, 900, 16, 0, MsgUI_break::kShieldUp, -1, nullptr, nullptr},
        {"gold one short", 20, 0, 74, 999, 0, MsgUI_break::kNoGold, 2, nullptr, nullptr},
        {"a shield before step 16", 20, 600, 900, 15, 0, 0, 0, nullptr, "warctrl2.php ctrl=1"},
        {"the tutorial's opponent", 20, 0, 900, 14, 20, 0, 0, nullptr, "warctrl2.php ctrl=3&destuid=1512"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().m_housingUsed = c.troops;
        // The shield is stored as the moment it ends, not as a length; a case with 0 seconds ends
        // it now, which counts as no shield.
        state().m_myInfo.prottime = fort::LogicInfo::nowSeconds() + c.shieldSeconds;
        state().m_myInfo.gold = c.gold;
        fort::GuideMgr::getSingleton().step = c.tutorialStep;
        fort::GuideMgr::getSingleton().subStep = c.tutorialSub;
        AttackUI* const menu = open();
        ASSERT_TRUE(menu);
        menu->menuFindCallback(nullptr);
        if (c.boxType != 0) {
            EXPECT_TRUE(world().msgUI_break);
            EXPECT_EQ(state().m_msgBoxType, c.boxType);
            EXPECT_EQ(state().m_msgBoxExtra, c.boxExtra);
            EXPECT_TRUE(world().attackUI) << "the menu stays open";
            if (c.boxType == MsgUI_break::kNoGold) {
                // With 74 gold against a price of 75 one gold is missing, so the box must offer
                // the gem price of 1 and not of the whole 75.
                EXPECT_EQ(state().m_msgBoxGems, fort::LogicInfo::countOther2Gem(1));
            }
            // Box and menu are closed by hand because a refusal leaves both open, and the next
            // case needs a newly opened menu.
            world().hideMsgUI_break();
            world().hideAttackUI();
            continue;
        }
        EXPECT_FALSE(world().attackUI) << "closed at once";
        ASSERT_FALSE(requests().empty());
        EXPECT_EQ(requests().back().rfind(c.request, 0), 0u) << requests().back();
        state().m_myInfo.gold = 900;
        // A search that went ahead has left home; the flag is cleared so the next case starts at
        // home again.
        state().m_goneHome = false;
    }
}

// Starts at tutorial step 3, part 20, the point from which opening the campaign map moves on to
// part 25.
TEST_F(AttackUITest, TheCampaignButtonOpensTheMapAndMovesTheTutorial) {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    guide.step = 3;
    guide.subStep = 20;
    AttackUI* const menu = open();
    menu->menuPveCallback(nullptr);
    EXPECT_FALSE(world().attackUI);
    EXPECT_TRUE(world().mapUI);
    EXPECT_TRUE(guide.isEquVal(3, 25));
}

TEST_F(AttackUITest, TheCloseButtonSlidesEverythingOutAndThenCloses) {
    AttackUI* const menu = open();
    // Lets the opening slide end first, so that the close starts from a menu at rest.
    wait(0.6f);
    menu->menuCloseCallback(nullptr);
    EXPECT_TRUE(world().attackUI) << "sliding";
    // The second wait covers the slide out; the menu, its log list and the block on map input are
    // all gone after it.
    wait(0.6f);
    EXPECT_FALSE(world().attackUI);
    EXPECT_FALSE(world().viewAttackMsg);
    EXPECT_TRUE(mapInput());
}

// ----- the battle-log list ------------------------------------------------------------

class BattleLogListTest : public AttackUITest {
protected:
    // The log tab showing with these records as if they had arrived.
    ViewAttackMsg* showLog(int tab, const std::vector<fort::FightMsg>& records) {
        // The order matters: pressing the tab sends a request that can empty the log, so the
        // records go in afterwards, and the notice comes last because it makes the list draw what
        // is stored then. Tab 0 is the attack log, any other value the defence log.
        AttackUI* const menu = open();
        tab == 0 ? menu->showAtt(nullptr) : menu->showDef(nullptr);
        (tab == 0 ? state().m_attackLogs : state().m_defenceLogs) = records;
        notify(fort::NotifyId::BattleLogArrived);
        return world().viewAttackMsg.get();
    }
    // The built cell of a row, its buttons by frame.
    engine::Node* row(std::size_t index) const {
        // The table holds cells for the rows it has built, so a test checks the result for null
        // before looking inside.
        return world().viewAttackMsg->tableView->cellAtIndex(index);
    }
    // Finds a button by its picture, since cells give their buttons no names. The first match
    // wins, and null means the row has no such button, which some tests expect.
    static UIButton* button(engine::Node* cell, const char* frame) {
        for (UIButton* const candidate : buttonsIn(*cell)) {
            if (candidate->getFrame() == battle_screens::frameOf(frame)) {
                return candidate;
            }
        }
        return nullptr;
    }
};

// Records are stored oldest first and shown in reverse: record 42, stored last, is row 0 and
// record 41 is row 1. The score is shown from the defender's side with its sign turned, so a raid
// worth 5 to the attacker reads -5 and one worth -3 reads 3.
TEST_F(BattleLogListTest, RowsShowTheNewestFirstWithTheirButtons) {
    ViewAttackMsg* const list = showLog(1, {raidOnMe(41, "吕布", 5), raidOnMe(42, "袁绍", -3)});
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rowCount, 2u);
    ASSERT_TRUE(row(0) && row(1));
    EXPECT_TRUE(shows(*row(0), "袁绍")) << "the attacker of the newest raid";
    EXPECT_TRUE(shows(*row(0), "3"));
    EXPECT_TRUE(shows(*row(1), "-5"));
    EXPECT_TRUE(shows(*row(0), "3小时10分前"));
    EXPECT_TRUE(shows(*row(0), "x8"));
    EXPECT_TRUE(button(row(0), "ui_attackmsg_fjbtn"));
    EXPECT_TRUE(seen(button(row(0), "ui_attackmsg_ckbtn")));

    // Stored entry 0 is row 1 on screen, because the list runs backwards; the checks below
    // therefore look at row 1.
    state().m_defenceLogs[0].isattack = 1;
    state().m_defenceLogs[0].clientver = 1;
    list->refresh(1);
    EXPECT_FALSE(button(row(1), "ui_attackmsg_fjbtn")) << "struck back already";
    EXPECT_FALSE(seen(button(row(1), "ui_attackmsg_ckbtn"))) << "recorded by another version";
    // Switches to the attack log, which holds no records here, so the rows of the defence log must
    // not stay behind.
    list->refresh(0);
    EXPECT_EQ(list->rowCount, 0u);
}

TEST_F(BattleLogListTest, AReplayAsksForItsOwnRecordAndLeavesHome) {
    showLog(0, {logRecord(31, "张飞", 12), logRecord(32, "关羽", 0)});
    // Row 1 of two is the older record, 31. Taking the row number as an index into the stored
    // records would ask for 32 instead.
    UIButton* const replay = button(row(1), "ui_attackmsg_ckbtn");
    ASSERT_TRUE(replay);
    world().viewAttackMsg->showRecord(replay);
    EXPECT_EQ(requests().back(), "otherctrl2.php ctrl=3&logid=31");
    EXPECT_FALSE(world().attackUI);
    EXPECT_FALSE(world().mainUI);
}

// A button keeps the log id it was built with, here 42, and the press looks that id up again. The
// records are replaced without a notice, so the old button is still on screen while its entry is
// gone. Going by row would attack raid 43, which the player never chose.
TEST_F(BattleLogListTest, AButtonOfARefilledListNamesItsLogIdNotItsRow) {
    showLog(1, {raidOnMe(41, "吕布", 5), raidOnMe(42, "袁绍", -3)});
    UIButton* const strike = button(row(0), "ui_attackmsg_fjbtn");
    ASSERT_TRUE(strike);
    // A new answer came meanwhile: row 0 now holds another raid.
    state().m_defenceLogs = {raidOnMe(43, "董卓", 9)};
    testing_support::LogCapture log;
    const std::size_t before = requests().size();
    world().viewAttackMsg->attack(strike);
    EXPECT_EQ(requests().size(), before) << "nothing is attacked";
    EXPECT_TRUE(log.contains("entry 42 is no longer in the list")) << log.text();
    EXPECT_TRUE(world().attackUI);
}

TEST_F(BattleLogListTest, ACounterAttackAsksAboutTheShieldWithTheLogIdAndIsFreeOtherwise) {
    showLog(1, {raidOnMe(41, "吕布", 5), raidOnMe(42, "袁绍", -3)});
    // The shield runs for another 600 seconds, so the press must ask first and send nothing yet.
    // The box gets log id 41, so a confirmation can find the entry even if the rows have moved.
    state().m_myInfo.prottime = fort::LogicInfo::nowSeconds() + 600;
    world().viewAttackMsg->attack(button(row(1), "ui_attackmsg_fjbtn"));
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kShieldUp);
    EXPECT_EQ(state().m_msgBoxExtra, 41) << "the box carries the log id";
    world().hideMsgUI_break();

    state().m_myInfo.prottime = 0;
    const int gold = state().m_myInfo.gold;
    // Without a shield the same button attacks at once: the request names the raider and the log
    // id, and the gold stays as it was, unlike a search.
    world().viewAttackMsg->attack(button(row(1), "ui_attackmsg_fjbtn"));
    EXPECT_EQ(requests().back(), "warctrl2.php ctrl=5&destuid=20001&msgid=41");
    EXPECT_EQ(state().m_myInfo.gold, gold);
    EXPECT_FALSE(world().attackUI);
}

// Each field holds a value no honest record has. Gold of -900 is shown as 0, a time of -50 as just
// now, and the # opening the name is doubled. The 12 stars and the 99 kinds need only leave the
// row built, while unit 98765, in no table, must not show its x4.
TEST_F(BattleLogListTest, EntriesThatLieAreShownClamped) {
    fort::FightMsg lying = raidOnMe(51, "#ffff00黄巾", 12);
    lying.score.gold = -900;
    lying.star = 12;
    lying.battletime = -50;
    lying.score.kindCount = 99;
    lying.score.kinds[1] = {98765, 4};
    ViewAttackMsg* const list = showLog(1, {lying});
    ASSERT_EQ(list->rowCount, 1u);
    ASSERT_TRUE(row(0));
    EXPECT_TRUE(shows(*row(0), "0"));
    EXPECT_TRUE(shows(*row(0), "刚刚前"));
    EXPECT_TRUE(shows(*row(0), "##ffff00黄巾"));
    EXPECT_FALSE(shows(*row(0), "x4")) << "the unknown unit is left out";
}

}  // namespace
