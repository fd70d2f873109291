// The battle HUD and its troop bar: what each mode shows, the countdowns of
// the battle's own clock, stars and destruction, the counts as they fall and
// the choice of the kind to deploy, the end of a battle and the buttons.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/BattleScreensFixture.h"
#include "engine/gui/TableView.h"
#include "engine/sprites/Sprite.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "lumen/font/MapFont.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/FightUI.h"
#include "screens/battle/ScoreUI.h"
#include "screens/battle/ViewFight.h"
#include "shell/MsgUI_break.h"
#include "support/LogCapture.h"
#include "support/TouchDriver.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"

namespace {

using battle_test::shows;

// A missing label, or one without its inner label, becomes "(none)". A comparison then fails with
// a readable text instead of crashing, and a test can also expect a label to be absent.
std::string textOf(const UIImgFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

std::string textOf(const UIImgBMFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

class FightUITest : public battle_test::BattleScreenTest {
protected:
    // Opens the HUD and lets one frame pass, so that what it does in its first update has happened
    // before a test looks. The world owns the result: the pointer must not be used after
    // hideFightUI() or after the HUD closes by itself.
    FightUI* open() {
        world().showFightUI();
        wait(1.0f / 60);
        return world().fightUI.get();
    }
    ViewFight* bar() const { return world().viewFight.get(); }
    // Read from the map scene, not from the bar, so it tells what a tap on the map would deploy. 0
    // means that no kind is chosen.
    int deployUnit() const { return fort::PlayerScene::getSingleton().deployUnitId; }
    // The row must exist, since the index is not checked. A row without a count label, such as a
    // hero's, gives "(none)".
    std::string countOf(std::size_t row) const {
        const UIImgBMFont* const label = bar()->countLabels[row].get();
        return textOf(label);
    }
};

TEST_F(FightUITest, EachModeShowsItsOwnParts) {
    struct Case {
        const char* what;
        int stageId;  // 0: a raid
        const char* name;
        const char* level;
        bool offer;
        bool cups;
        bool countdown;
        bool next;
    };
    const Case cases[] = {
        {"raid", 0, "孙权", "9", true, true, true, true},
        {"campaign stage", 1, "黄巾之乱", "99", true, false, false, false},
        {"defence stage", 1001, "守军", "0", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stage id 0 stands for the raid throughout the table; any other id is passed on as the
        // stage to prepare.
        c.stageId == 0 ? raidHasCome() : stageHasCome(c.stageId);
        setArmy({{10101, 3}});
        FightUI* const hud = open();
        ASSERT_TRUE(hud);
        EXPECT_EQ(textOf(hud->nameLabel), c.name);
        EXPECT_EQ(textOf(hud->levelLabel), c.level);
        EXPECT_EQ(seen(hud->offerGoldLabel), c.offer);
        EXPECT_EQ(seen(hud->winCupLabel), c.cups);
        EXPECT_EQ(seen(hud->timerLabel), c.countdown);
        EXPECT_EQ(seen(hud->nextButton), c.next);
        // The storage panel appears together with the loot on offer, so the two modes that attack
        // somebody have it and the defence stage does not.
        EXPECT_EQ(hud->myGoldBar != nullptr, c.offer) << "the storage panel";
        EXPECT_TRUE(seen(hud->endButton)) << "the tutorial is over";
        EXPECT_TRUE(shows(*hud, "点击或按住地图空地即可派出士兵"));
        EXPECT_TRUE(bar());
        // The next case needs a HUD built for its own mode, so this one is closed before the loop
        // goes round.
        world().hideFightUI();
    }
}

TEST_F(FightUITest, ARaidShowsWhatThereIsToWinAndTheStorageWithTheLoot) {
    raidHasCome();
    // Loot already won when the HUD opens. The storage label adds it to the 900 in store and stops
    // at the capacity: 900 + 300 = 1200 is shown as 1000.
    state().m_fightScore.gold = 300;
    FightUI* const hud = open();
    EXPECT_EQ(textOf(hud->offerGoldLabel), "800");
    EXPECT_EQ(textOf(hud->offerOilLabel), "600");
    // The first argument is the number of stars: three for the trophies of a full win, none for
    // those of a defeat.
    EXPECT_EQ(textOf(hud->winCupLabel), std::to_string(fort::LogicInfo::countWarCup(3, 0, 20)));
    EXPECT_EQ(textOf(hud->loseCupLabel), std::to_string(fort::LogicInfo::countWarCup(0, 0, 20)));
    EXPECT_EQ(textOf(hud->myGoldLabel), "1000") << "900 and 300 of loot, within the capacity";
    EXPECT_EQ(textOf(hud->myGoldMaxLabel), "1000");
    EXPECT_EQ(textOf(hud->myOilLabel), "700");
    EXPECT_EQ(textOf(hud->findCostLabel), "75");
    EXPECT_EQ(textOf(hud->percentLabel), "0%");
}

// INT_MAX minus INT_MIN does not fit into an int, so a plain subtraction would overflow. The far
// weaker opponent gives the smallest win, 12, and the largest loss, -34. Swapping the two sides
// turns that into 34 and -12.
TEST_F(FightUITest, TrophiesBeyond32BitsApartOfferTheBoundsOfWhatABattleGives) {
    raidHasCome();
    state().m_otherInfo.cup = INT_MIN;
    state().m_myInfo.cup = INT_MAX;
    FightUI* const hud = open();
    EXPECT_EQ(textOf(hud->winCupLabel), "12");
    EXPECT_EQ(textOf(hud->loseCupLabel), "-34");
    state().m_otherInfo.cup = INT_MAX;
    state().m_myInfo.cup = INT_MIN;
    // Lets the one-second throttle run out, so that the notification below refreshes the numbers
    // at once.
    wait(1.1f);
    notify(fort::NotifyId::LootChanged);  // the numbers shown anew
    EXPECT_EQ(textOf(hud->winCupLabel), "34");
    EXPECT_EQ(textOf(hud->loseCupLabel), "-12");
}

TEST_F(FightUITest, AnotherPlayersNameIsShownAsItIs) {
    raidHasCome();
    state().m_otherInfo.uname = "#ff0000孙权";
    FightUI* const hud = open();
    // The label's text carries the # doubled, so that the start of the name is shown as typed and
    // not taken for a colour code.
    EXPECT_EQ(textOf(hud->nameLabel), "##ff0000孙权");
}

// The rows build on each other, since one HUD and one battle run through them all, and the label
// cuts off fractions. Scouting for 5008 ms leaves 24.992 s, shown as 24s; a further 21008 ms leave
// 3.984 s, shown as 3s; 4000 ms more pass the 30 s and the battle's 180 s begin. After 1000 and
// 178500 ms of battle half a second is left, shown as 0s.
TEST_F(FightUITest, TheCountdownsFollowTheBattlesClock) {
    struct Step {
        const char* what;
        int scoutMs;  // more scouting (the scene begins the fight at 30 s)
        int fightMs;  // more battle time
        const char* shown;
        int phase;
    };
    const Step steps[] = {
        {"at the start", 0, 0, "30s", FightUI::kScouting},
        {"five seconds on", 5008, 0, "24s", FightUI::kScouting},
        {"the last seconds", 21008, 0, "3s", FightUI::kScouting},
        {"scouting over", 4000, 0, "180s", FightUI::kBattle},
        {"a second of battle", 0, 1000, "179s", FightUI::kBattle},
        {"the last second", 0, 178500, "0s", FightUI::kBattle},
    };
    raidHasCome();
    setArmy({{10101, 5}});
    FightUI* const hud = open();
    ASSERT_TRUE(hud);
    for (const Step& step : steps) {
        scout(step.scoutMs);
        fight(step.fightMs);
        // The clocks have moved, but the label and the phase follow only when the HUD gets its
        // frame.
        wait(1.0f / 60);
        EXPECT_EQ(textOf(hud->timerLabel), step.shown) << step.what;
        EXPECT_EQ(hud->phase, step.phase) << step.what;
    }
    EXPECT_TRUE(state().m_fightBegun) << "the scene began the fight when scouting was over";
    EXPECT_FALSE(seen(hud->nextButton)) << "no next opponent once the battle runs";
}

TEST_F(FightUITest, TheLastFiveSecondsOfScoutingBeat) {
    raidHasCome();
    FightUI* const hud = open();
    // 25008 ms leave 4.992 s, just inside the last five seconds. The beat is an action running on
    // the timer's inner label.
    scout(25008);
    wait(1.0f / 60);
    ASSERT_EQ(textOf(hud->timerLabel), "4s");
    EXPECT_GT(hud->timerLabel->getLabel()->runningActionCount(), 0u);
}

// The map scene starts the fight and the HUD only learns of it through the notification. Were the
// HUD to begin it again, the clock would drop from 320 back to 0 and the battle would gain time.
TEST_F(FightUITest, AFirstDeployStartsTheBattlePhaseWithoutBeginningTheFightAgain) {
    raidHasCome();
    setArmy({{10101, 5}});
    FightUI* const hud = open();
    beginFight();  // the deploy's command point began it
    fight(320);
    // The count is lowered before the notification goes out, because listeners read the new
    // numbers from the player state.
    state().m_fightSoldiers[0].count = 4;
    notify(fort::NotifyId::UnitDeployed);
    EXPECT_EQ(hud->phase, FightUI::kBattle);
    EXPECT_EQ(state().fightClock(), 320) << "not begun a second time";
}

// Half of the base gives one star, the town hall another and full destruction the third. The rows
// are cumulative: 80% stays at two stars, and a town hall message at 100% does not go beyond
// three. In the third row the ratio is already 0.6 while the label still says 50%, since the town
// hall's message brings the star but not a new percentage.
TEST_F(FightUITest, StarsAndDestructionAsTheBattleGoes) {
    struct Event {
        float ratio;      // destruction now
        bool townHall;    // notification 7 instead of 5
        const char* percent;
        int stars;
    };
    const Event events[] = {
        {0.2f, false, "20%", 0}, {0.5f, false, "50%", 1}, {0.6f, true, "50%", 2},
        {0.8f, false, "80%", 2}, {1.0f, false, "100%", 3}, {1.0f, true, "100%", 3},
    };
    raidHasCome();
    FightUI* const hud = open();
    for (const Event& event : events) {
        state().m_fightScore.ratio = event.ratio;
        // Only the clock moves and no frame runs, so what is read below comes from the
        // notification itself and not from a later update.
        clock.advanceMillis(1000);  // past the refresh throttle
        notify(event.townHall ? fort::NotifyId::TownHallDestroyed : fort::NotifyId::LootChanged);
        EXPECT_EQ(textOf(hud->percentLabel), event.percent) << event.ratio;
        EXPECT_EQ(hud->stars.stars, event.stars) << event.ratio;
        EXPECT_EQ(seenCount(hud->starImages), event.stars) << event.ratio;
    }
}

TEST_F(FightUITest, RefreshesWaitASecondAndTheLastOneComesWithTheFrame) {
    raidHasCome();
    FightUI* const hud = open();
    // Opening the HUD filled in its numbers, so a second has to pass before the first notification
    // can take effect immediately.
    clock.advanceMillis(1000);
    state().m_fightScore.ratio = 0.3f;
    notify(fort::NotifyId::LootChanged);
    ASSERT_EQ(textOf(hud->percentLabel), "30%");
    state().m_fightScore.ratio = 0.4f;
    notify(fort::NotifyId::LootChanged);
    EXPECT_EQ(textOf(hud->percentLabel), "30%") << "within a second of the last";
    EXPECT_TRUE(hud->refreshPending);
    // No further notification is sent: the pending mark alone makes the HUD's own frame catch up
    // to 40% once the second is over.
    wait(1.1f);
    EXPECT_EQ(textOf(hud->percentLabel), "40%");
    EXPECT_FALSE(hud->refreshPending);
}

// Three things are kept apart here: the highlighted card, the bar's selected row and the kind the
// map scene will deploy. They move together on a card with units left and part on a used-up one.
TEST_F(FightUITest, TheTroopBarsCountsFallAndAUsedUpChoiceMovesOn) {
    raidHasCome();
    setArmy({{10101, 2}, {10201, 1}, {10301, 1}});
    const FightUI* const hud = open();
    ASSERT_TRUE(bar());
    ASSERT_EQ(bar()->rows.size(), 3u);
    EXPECT_EQ(bar()->cellSize(*bar()->tableView.get(), 0), engine::Size(108, 100));
    EXPECT_EQ(countOf(0), "x2");
    EXPECT_EQ(deployUnit(), 0) << "nothing chosen before a tap";

    bar()->selectRow(1);
    EXPECT_EQ(deployUnit(), 10201);
    EXPECT_TRUE(seen(bar()->highlights[1].get()));
    EXPECT_FALSE(seen(bar()->highlights[0].get()));

    // The chosen kind's last unit goes down: the first kind with units takes over.
    state().m_fightSoldiers[1].count = 0;
    // Row 1 is now empty, so the bar searches from the top and finds row 0 with its two units. The
    // choice and the highlight both move there, and the map scene is told the new kind.
    notify(fort::NotifyId::UnitDeployed);
    EXPECT_EQ(bar()->selIndex, 0);
    EXPECT_EQ(deployUnit(), 10101);
    EXPECT_EQ(countOf(1), "x0");
    EXPECT_TRUE(seen(bar()->highlights[0].get()));
    EXPECT_FALSE(seen(bar()->highlights[1].get()));

    // A tap on a used-up card takes the highlight, not the kind.
    bar()->selectRow(1);
    // The kind stays at 10101, so the next tap on the map still deploys something that is there.
    EXPECT_EQ(deployUnit(), 10101);
    EXPECT_TRUE(seen(bar()->highlights[1].get()));

    EXPECT_TRUE(seen(hud->tipLabel)) << "the deploy hint while units are left";
    state().m_fightSoldiers[0].count = 0;
    state().m_fightSoldiers[2].count = 0;
    // With every count at zero the search finds nothing and falls back to row 0, which keeps the
    // index within the rows. The deploy hint goes away with the last unit.
    notify(fort::NotifyId::UnitDeployed);
    EXPECT_EQ(bar()->selIndex, 0) << "nothing left: row 0";
    EXPECT_EQ(countOf(0), "x0");
    EXPECT_FALSE(seen(hud->tipLabel)) << "nobody left to deploy";
}

TEST_F(FightUITest, AFingerOnACardChoosesItsKind) {
    raidHasCome();
    setArmy({{10101, 2}, {10201, 1}});
    open();
    ASSERT_TRUE(bar());
    // One and a half cell widths from the left and half a cell up is the middle of the second
    // card, turned into the window's coordinates that a finger uses.
    const engine::Vec2 second = bar()->tableView->convertToWorldSpace(
        engine::Vec2(ViewFight::kCellWidth * 1.5f, ViewFight::kCellHeight / 2));
    testing_support::TouchDriver finger;
    // Goes through the touch handling and the table, where the test above calls selectRow
    // directly.
    finger.tap(second);
    EXPECT_EQ(deployUnit(), 10201);
    EXPECT_EQ(bar()->selIndex, 1);
}

TEST_F(FightUITest, ADefenceStagesBarListsItsAttackersAndTakesNoTaps) {
    stageHasCome(1002);  // the data pack's row 2: a hero, then soldiers
    open();
    ASSERT_TRUE(bar());
    ASSERT_EQ(bar()->rows.size(), 4u);
    EXPECT_EQ(countOf(0), "(none)") << "a hero shows no count";
    EXPECT_EQ(countOf(1), "x8");
    EXPECT_EQ(countOf(3), "x4");
    // The army belongs to the attackers, so the choice is refused: the index keeps its -1 and no
    // kind reaches the map scene.
    bar()->selectRow(1);
    EXPECT_EQ(bar()->selIndex, -1);
    EXPECT_EQ(deployUnit(), 0);
}

TEST_F(FightUITest, AMissingDefenceRowLeavesTheBarEmptyAndSaysSo) {
    // A defence stage reads the row of its id less 1000: 1002 above uses row 2, and 1049 asks for
    // row 49, which the pack lacks.
    stageHasCome(1049);
    testing_support::LogCapture log;
    open();
    ASSERT_TRUE(bar());
    EXPECT_TRUE(bar()->rows.empty());
    EXPECT_TRUE(log.contains("no row 49")) << log.text();
}

TEST_F(FightUITest, WhenTheTimeRunsOutTheResultFollowsTwoSecondsLater) {
    for (const int stageId : {0, 1}) {
        SCOPED_TRACE(stageId == 0 ? "raid" : "campaign stage");
        stageId == 0 ? raidHasCome() : stageHasCome(stageId);
        setArmy({{10101, 5}});
        FightUI* const hud = open();
        // Only the raid is begun by hand, since it would otherwise still be scouting. The campaign
        // stage has no scouting countdown.
        if (stageId == 0) {
            beginFight();
        }
        fight(fort::SceneBattle::kFightMs);
        // Moving the battle clock to its limit does not end the battle by itself. It takes one
        // more tick of the scene to notice the limit and set m_fightStopped, and then a frame for
        // the HUD to hear of it.
        scout(16);  // the scene's command point stops the battle at its time limit
        ASSERT_TRUE(state().m_fightStopped);
        wait(1.0f / 60);
        EXPECT_TRUE(hud->overHeard);
        // 1.5 s is still short of the two seconds, so the HUD must be there; the further 0.6 s
        // make 2.1 s and the result has replaced it.
        wait(1.5f);
        EXPECT_TRUE(world().fightUI);
        wait(0.6f);
        EXPECT_FALSE(world().fightUI);
        EXPECT_TRUE(world().scoreUI);
        world().hideScoreUI();
    }
}

TEST_F(FightUITest, TheEndButtonGoesHomeWhileScoutingAndAsksOnceTheBattleRuns) {
    raidHasCome();
    FightUI* const hud = open();
    beginFight();
    // This puts the HUD into its battle phase, in which the end button opens a question and leaves
    // the HUD standing until it is answered.
    notify(fort::NotifyId::UnitDeployed);
    hud->menuCloseCallback(nullptr);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kEndBattle);
    EXPECT_TRUE(world().msgUI_break);
    EXPECT_TRUE(world().fightUI);
    world().hideMsgUI_break();
    world().hideFightUI();

    // A fresh raid is back in scouting, where nothing has been fought yet: the same button now
    // closes the HUD without a question and starts the way home.
    raidHasCome();
    open()->menuCloseCallback(nullptr);
    EXPECT_FALSE(world().fightUI);
    EXPECT_EQ(state().m_gameMode, fort::LogicInfo::kModeWaiting) << "on the way home";
}

TEST_F(FightUITest, TheNextOpponentCostsItsPrice) {
    raidHasCome();
    // Less than the price of 75. The box keeps in its extra value that a search was meant, and the
    // HUD stays open because no search has started.
    state().m_myInfo.gold = 30;
    FightUI* const hud = open();
    hud->newFindCallback(nullptr);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kNoGold);
    EXPECT_EQ(state().m_msgBoxExtra, MsgUI_break::kRetrySearch);
    EXPECT_TRUE(world().fightUI);
    world().hideMsgUI_break();

    state().m_myInfo.gold = 900;
    hud->newFindCallback(nullptr);
    EXPECT_EQ(requests().back(), "warctrl2.php ctrl=1");
    // 900 - 75 = 825: the price is taken when the request is made, without waiting for the
    // server's answer, and the HUD closes at the same time.
    EXPECT_EQ(state().m_myInfo.gold, 825);
    EXPECT_FALSE(world().fightUI);
}

}  // namespace
