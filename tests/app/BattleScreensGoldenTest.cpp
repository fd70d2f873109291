// What the battle screens look like: each drawn with the glyph atlas over the
// system's CJK font and the placeholder pictures of the data pack.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/BattleScreensFixture.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextRenderer.h"
#include "fort/battle/MapMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/table/ScopedTable.h"
#include "lumen/atlas/MapFont2Mgr.h"
#include "screens/battle/AttackUI.h"
#include "screens/battle/FightUI.h"
#include "screens/battle/ReplayUI.h"
#include "screens/battle/ViewFight.h"

namespace {

class BattleScreensGolden : public battle_test::BattleScreenTest {
protected:
    // The glyph atlas is dropped before and after each test, so no characters drawn by one test
    // are carried into the picture of another.
    BattleScreensGolden() {
        engine::TextRenderer::instance().setRasterizer(nullptr);
        lumen::MapFont2Mgr::destroySingleton();
    }
    ~BattleScreensGolden() override { lumen::MapFont2Mgr::destroySingleton(); }
};

TEST_F(BattleScreensGolden, TheAttackMenuOnTheArmyTab) {
    // The soldiers are housed before the menu opens, so its first drawing already has all three
    // kinds, 15 soldiers together.
    houseSoldiers({{10101, 8}, {10201, 5}, {10301, 2}});
    world().showAttackUI();
    EXPECT_TRUE(drawnAs("attack_menu_army.png"));
}

TEST_F(BattleScreensGolden, TheAttackLogWithTwoEntries) {
    world().showAttackUI();
    world().attackUI->showAtt(nullptr);
    // The notice sent below carries nothing but an id, so the records have to be in the state
    // before it goes out.
    state().m_attackLogs = {logRecord(31, "张飞", 12), logRecord(32, "关羽", -4)};
    state().m_attackLogs[1].star = 0;
    // The second entry gets 172800 here against the 11400 that logRecord gives, so the two rows
    // differ in time as well as in result.
    state().m_attackLogs[1].battletime = 2 * 86400;
    notify(fort::NotifyId::BattleLogArrived);
    EXPECT_TRUE(drawnAs("attack_log_two_entries.png"));
}

TEST_F(BattleScreensGolden, TheBattleHudOfARaidWithTheTroopBar) {
    raidHasCome();
    showMap();
    world().hideMainUI();
    setArmy({{10101, 12}, {10201, 6}, {10301, 2}});
    world().showFightUI();
    world().viewFight->selectRow(1);
    // The fight has to begin before its clock is moved. The 47 seconds then pass in one call, so
    // the picture does not depend on how fast the test runs.
    beginFight();
    fight(47000);
    EXPECT_TRUE(drawnAs("battle_hud_raid.png"));
}

// Before the first deploy: the next opponent's button carries its price.
TEST_F(BattleScreensGolden, TheBattleHudWhileScoutingARaid) {
    // Without a beginFight() the flag m_fightBegun stays false, as the raid set-up left it, and
    // the HUD is drawn in its scouting state. At town-hall level 3 the price is 75 gold.
    raidHasCome();
    showMap();
    world().hideMainUI();
    setArmy({{10101, 12}, {10201, 6}});
    world().showFightUI();
    EXPECT_TRUE(drawnAs("battle_hud_scouting.png"));
}

// The screen mask is stretched over the whole window above the battlefield:
// the middle of the field must show through it untouched.
TEST_F(BattleScreensGolden, TheBattleHudsScreenMaskLeavesTheFieldInView) {
    raidHasCome();
    showMap();
    world().hideMainUI();
    setArmy({{10101, 12}});
    world().showFightUI();
    beginFight();
    fight(2000);
    // Everything is brought to rest before the first picture, and no frame is stepped between the
    // two, so hiding the HUD is the only change that can make their pixels differ.
    settle();
    const std::optional<engine::Canvas> withHud = engine::Renderer::renderRunningScene();
    world().fightUI->setVisible(false);
    const std::optional<engine::Canvas> fieldAlone = engine::Renderer::renderRunningScene();
    // Either rendering may yield no canvas, and the loop dereferences both, so the test has to
    // stop here if one is missing.
    ASSERT_TRUE(withHud && fieldAlone);
    // The grid has 7 rows and 9 columns, 63 points in all, and a failure names the point where the
    // mask tints the field.
    for (int y = 200; y <= 440; y += 40) {
        for (int x = 240; x <= 720; x += 60) {
            EXPECT_EQ(withHud->pixelAt(x, y), fieldAlone->pixelAt(x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST_F(BattleScreensGolden, TheResultOfAThreeStarWin) {
    raidHasCome();
    world().hideMainUI();
    // No fight is run for this picture: the outcome is written straight into the state, and it
    // must be complete before showScoreUI() opens the screen.
    state().m_usedFightSoldiers = {{10101, 9}, {10201, 6}, {10301, 2}};
    state().m_fightStars = 3;
    state().m_fightScore.gold = 640;
    state().m_fightScore.oil = 320;
    state().m_fightScore.cup = 28;
    state().m_fightScore.ratio = 1.0f;
    world().showScoreUI();
    EXPECT_TRUE(drawnAs("result_three_star_win.png"));
}

TEST_F(BattleScreensGolden, TheReplayOverlayAtSpeedTwo) {
    // The mode is set before the map and the overlay are shown, so both come up in a replay.
    state().m_gameMode = fort::LogicInfo::kModeReplay;
    showMap();
    world().hideMainUI();
    world().showReplayUI();
    // The call takes no speed value; a single one brings the freshly opened overlay to speed two.
    world().replayUI->setSpeed(nullptr);
    EXPECT_TRUE(drawnAs("replay_speed_2.png"));
}

TEST_F(BattleScreensGolden, TheCampaignMap) {
    fort::MapMgr stages;
    stages.load(fort::MapMgr::kFileName);
    // The local table stands in for the game's own while this scope lasts. It is declared after
    // the table it refers to, so it is destroyed first and never outlives it.
    fort::ScopedTable<fort::MapMgr> useStages(stages);
    // Stages 1 and 2 get different star counts, so the map shows both a full and a partial result.
    stages.getNode(1)->stars = 3;
    stages.getNode(2)->stars = 1;
    stages.life = 4;
    stages.maxlife = 5;
    stages.lasttime = 600;
    world().showMapUI();
    EXPECT_TRUE(drawnAs("campaign_map.png"));
}

}  // namespace
