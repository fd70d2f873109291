// The campaign map (stages and their stars, the reward of the chosen stage,
// stamina with its countdown and one request at a time, the start), the
// stage chooser and the defence report.
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>
#include <vector>

#include "app/BattleScreensFixture.h"
#include "fort/battle/MapMgr.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/table/ScopedTable.h"
#include "screens/battle/MapUI.h"
#include "screens/battle/PveUI.h"
#include "screens/battle/ViewMap.h"
#include "screens/battle/ViewZhanBao.h"
#include "screens/battle/ZhanBaoUI.h"
#include "shell/MsgUI_break.h"
#include "support/LogCapture.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"
#include "ui/UIImgFont.h"

#include "../fort/table/TableText.h"

namespace {

using battle_test::shows;

// A missing label reads "(none)", so a comparison fails with a readable text instead of a crash.
std::string textOf(const UIImgBMFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

// Stages 1 to 5 (no 6 to 50): stage 3 gives a hero card at its first win.
std::string mapTable() {
    std::vector<table_test::Row> rows;
    // The values follow from the id, so expectations can be worked out: stage 3 stands at x 550
    // and pays 3000 gold and 30 oil.
    for (int id = 1; id <= 5; ++id) {
        rows.push_back({{"id", std::to_string(id)},
                        {"x", std::to_string(100 + 150 * id)},
                        {"y", "300"},
                        {"name", "关卡" + std::to_string(id)},
                        {"gold", std::to_string(1000 * id)},
                        {"oil", std::to_string(10 * id)},
                        {"heroid", id == 3 ? "100013" : "0"}});
    }
    return table_test::tableText({"id", "x", "y", "name", "gold", "oil", "heroid"}, rows);
}

// The tests run on a campaign table of five stages that the fixture owns. They set its stars and
// stamina directly, open the screens through the world, and read back the widgets and the requests
// sent. Stages 1 and 2 start as won and stamina starts full.
class CampaignMapTest : public battle_test::BattleScreenTest {
protected:
    CampaignMapTest() {
        // The table is loaded before setStars, which writes to nodes that must already exist.
        table_test::loadText(m_map, mapTable());
        setStars({3, 1, 0, 0, 0});
        // Full stamina means no countdown, no request and no purchase button unless a test lowers
        // it.
        m_map.life = 5;
        m_map.maxlife = 5;
    }
    // The first number belongs to stage 1. A list may be shorter than the table, but not longer,
    // since each number needs its node.
    void setStars(const std::vector<int>& stars) {
        for (std::size_t i = 0; i < stars.size(); ++i) {
            m_map.getNode(static_cast<int>(i) + 1)->stars = stars[i];
        }
    }
    // The world owns the map; the pointer is good until hideMapUI, and a test that reopens the map
    // has to take the new one.
    MapUI* open() {
        world().showMapUI();
        return world().mapUI.get();
    }
    ViewMap* view() const { return world().viewMap.get(); }
    // Stage ids count from 1 and the buttons from 0. A stage missing from the table has an empty
    // entry, so the result can be null.
    UIButton* stage(int id) const { return view()->stageButtons[static_cast<std::size_t>(id - 1)].get(); }
    // Counts from the start of the test, not since the last call: a result that stays at 1 means
    // nothing more was asked.
    int staminaRequests() const {
        int count = 0;
        for (const std::string& request : requests()) {
            count += request.rfind("vellum_stagectrl.php ctrl=3&gem=0", 0) == 0 ? 1 : 0;
        }
        return count;
    }
    // The server's stamina reply, as the player state and the map receive it.
    void staminaReply(int life, int lastTime) {
        Json::Value message(Json::objectValue);
        message["cid"] = "stagelifeinfo";
        message["life"] = life;
        message["maxlife"] = m_map.maxlife;
        // The seconds left until the next stamina point: 1800 is shown as half an hour.
        message["lasttime"] = lastTime;
        fort::NetListenerMgr::getSingleton().onProc(message);
    }

    fort::MapMgr m_map;
    // Declared after m_map on purpose: members are destroyed in reverse order, so the table is
    // taken out of use before the map it refers to is gone.
    fort::ScopedTable<fort::MapMgr> m_useMap{m_map};
};

TEST_F(CampaignMapTest, WonStagesAndTheFirstNotWonArePlayableStagesMissingAreClosed) {
    // The capture has to exist before the map opens, because the missing stages are logged while
    // it is built.
    testing_support::LogCapture log;
    ASSERT_TRUE(open());
    ASSERT_TRUE(view());
    ASSERT_EQ(view()->stageButtons.size(), 50u);
    // From the stars 3, 1, 0, 0, 0: stages 1 and 2 are won, stage 3 is the first not won and so
    // playable, and the rest are closed.
    const bool enabled[] = {true, true, true, false, false};
    for (int id = 1; id <= 5; ++id) {
        ASSERT_TRUE(stage(id)) << id;
        EXPECT_EQ(stage(id)->isEnabled(), enabled[id - 1]) << "stage " << id;
    }
    EXPECT_FALSE(stage(6)) << "not in the table";
    EXPECT_TRUE(log.contains("campaign table has no stage 6 to 50")) << log.text();
    int lines = 0;
    for (const std::string& line : log.lines()) {
        lines += line.find("campaign table has no stage") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1) << "one line for all of them";
}

TEST_F(CampaignMapTest, ChoosingAStageShowsItsRewardAndAHeroOnlyBeforeItsFirstWin) {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    // At this step the tutorial waits for the choice of stage 1, which moves it to 3, 40.
    guide.step = 3;
    guide.subStep = 30;
    MapUI* const map = open();
    view()->selectStage(stage(3));
    EXPECT_EQ(view()->selectedStage, 3);
    EXPECT_TRUE(seen(map->awardPane));
    EXPECT_EQ(textOf(map->awardGoldText), "3000");
    EXPECT_EQ(textOf(map->awardOilText), "30");
    EXPECT_TRUE(seen(map->awardHeroFrame));
    EXPECT_TRUE(seen(view()->fightButton.get()));
    EXPECT_TRUE(guide.isEquVal(3, 30)) << "only the first stage moves the tutorial";

    view()->selectStage(stage(1));
    EXPECT_TRUE(guide.isEquVal(3, 40));
    // Two stars make stage 3 a won stage. It is chosen again because the reward is worked out at
    // the choice.
    setStars({3, 1, 2, 0, 0});
    view()->selectStage(stage(3));
    EXPECT_FALSE(seen(map->awardHeroFrame)) << "already won";
    view()->selectStage(nullptr);
    EXPECT_EQ(view()->selectedStage, 3) << "a sender of no stage changes nothing";
}

TEST_F(CampaignMapTest, StartingNeedsAStaminaPoint) {
    open();
    view()->selectStage(stage(2));
    // Taken away after the choice, so stamina is the only thing that stops the start.
    m_map.life = 0;
    view()->fightStage(nullptr);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kBuyStamina);
    EXPECT_TRUE(world().mapUI) << "the map stays";
    world().hideMsgUI_break();

    // One point is enough. The request names the chosen stage, and the map closes once it is sent.
    m_map.life = 1;
    view()->fightStage(nullptr);
    EXPECT_EQ(requests().back().rfind("vellum_stagectrl.php ctrl=1", 0), 0u) << requests().back();
    EXPECT_NE(requests().back().find("&stage=2"), std::string::npos);
    EXPECT_FALSE(world().mapUI);
}

TEST_F(CampaignMapTest, StaminaShowsItsCountAndThePurchaseBelowTheMaximum) {
    m_map.life = 4;
    MapUI* map = open();
    EXPECT_EQ(textOf(map->lifeText), "4/5");
    EXPECT_TRUE(seen(map->buyButton));
    map->buyTili(nullptr);
    EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kBuyStamina);
    world().hideMsgUI_break();
    // The map is closed and opened again so that the button is judged by the new count.
    world().hideMapUI();

    m_map.life = 5;
    map = open();
    EXPECT_FALSE(seen(map->buyButton));
}

TEST_F(CampaignMapTest, TheCountdownRunsFromTheRepliesClockAndAsksOneAtATime) {
    m_map.life = 2;
    // 3661 seconds are 1:01:01. After the half second and the wait of 1.05 one whole second has
    // passed, hence 1:01:00 below.
    m_map.lasttime = 3661;
    m_map.lifeReceivedAt = fort::LogicInfo::nowSeconds();
    clock.advanceMillis(500);  // the map's ticks fall between the clock's whole seconds
    MapUI* const map = open();
    wait(1.05f);
    EXPECT_EQ(textOf(map->countdownText), "1:01:00");
    EXPECT_EQ(staminaRequests(), 0);

    // Run out: one request, and no other until its reply.
    clock.advanceMillis(3700 * 1000);
    wait(3.0f);
    EXPECT_FALSE(seen(map->countdownText));
    EXPECT_EQ(staminaRequests(), 1);
    EXPECT_TRUE(map->staminaAsked);
    // The reply ends the waiting and starts a new countdown from its own arrival: 1800 less one
    // second is 0:29:59.
    staminaReply(3, 1800);
    wait(1.05f);
    EXPECT_FALSE(map->staminaAsked);
    EXPECT_EQ(textOf(map->lifeText), "3/5");
    EXPECT_EQ(staminaRequests(), 1);
    EXPECT_EQ(textOf(map->countdownText), "0:29:59");

    // Reopened later, the countdown has not run twice as fast.
    world().hideMapUI();
    clock.advanceMillis(600 * 1000);
    MapUI* const again = open();
    wait(1.05f);
    // 600 seconds away and two waits of 1.05 make 602 whole seconds: 1800 - 602 = 1198, or 19:58.
    // Time spent with the map closed counts once.
    EXPECT_EQ(textOf(again->countdownText), "0:19:58");
}

TEST_F(CampaignMapTest, AtFullStaminaNothingIsCountedOrAsked) {
    // With 5 of 5 points a countdown of 0 must not be taken for one that has run out, which would
    // send a request.
    m_map.lasttime = 0;
    MapUI* const map = open();
    wait(5.0f);
    EXPECT_FALSE(seen(map->countdownText));
    EXPECT_EQ(staminaRequests(), 0);
}

// ----- the stage chooser and the defence report ----------------------------------------------

TEST_F(CampaignMapTest, TheStageChooserStartsEachTracksNextStage) {
    // Stage 4 has a single star and is still the next one: the chooser passes over stages with
    // three stars, while the map already opens the following stage after one.
    setStars({3, 3, 3, 1, 0});
    world().showPveUI();
    PveUI* const chooser = world().pveUI.get();
    ASSERT_TRUE(chooser);
    // Counted from 0, so 3 is stage 4, as its title and its 4000 gold show.
    EXPECT_EQ(chooser->nextAttackStage, 3);
    EXPECT_EQ(textOf(chooser->attackTitle), "第4关");
    EXPECT_EQ(textOf(chooser->attackGoldText), "4000");
    EXPECT_EQ(chooser->nextDefenceStage, 0) << "the data pack's defence stage 1 has no stars";
    EXPECT_EQ(textOf(chooser->defenceTitle), "第1关");
    chooser->def(nullptr);
    // Defence stages are numbered from 1001 in the request, so index 0 becomes 1001.
    EXPECT_NE(requests().back().find("&stage=1001"), std::string::npos) << requests().back();
    EXPECT_FALSE(world().pveUI);
}

TEST_F(CampaignMapTest, AFinishedTrackHasNothingToStart) {
    setStars({3, 3, 3, 3, 3});
    world().showPveUI();
    PveUI* const chooser = world().pveUI.get();
    EXPECT_EQ(chooser->nextAttackStage, PveUI::kNone);
    EXPECT_FALSE(chooser->attackButton->isEnabled());
    const std::size_t before = requests().size();
    // Called directly, past the disabled button, to show that the handler itself also sends
    // nothing.
    chooser->att(nullptr);
    EXPECT_EQ(requests().size(), before);
}

TEST_F(CampaignMapTest, TheDefenceReportHasTwoRowsAndTheTrophiesOfTheDefences) {
    // The two raids carry 5 and -12, together -7, and the report's total reads 7.
    state().m_defenceLogs = {raidOnMe(41, "吕布", 5), raidOnMe(42, "袁绍", -12)};
    world().showZhanBaoUI();
    ZhanBaoUI* const report = world().zhanBaoUI.get();
    ASSERT_TRUE(report);
    ASSERT_TRUE(world().viewZhanBao);
    EXPECT_EQ(world().viewZhanBao->rows.size(), 2u);
    EXPECT_EQ(report->scoreLabel->getLabel()->getString(), "7");
    EXPECT_TRUE(shows(*report, "战报"));
    report->menuCloseCallback(nullptr);
    // The report slides out like the other dialogs, and the world lets go of it only when the
    // slide has ended.
    wait(0.6f);
    EXPECT_FALSE(world().zhanBaoUI);
}

}  // namespace
