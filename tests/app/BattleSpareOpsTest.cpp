// The battle screens' operations that no button or screen calls: what each
// would do if something did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BattleScreensFixture.h"
#include "engine/gui/TableView.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/FightUI.h"
#include "screens/battle/ScoreUI.h"
#include "screens/battle/ViewFight.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

class BattleSpareOpsTest : public battle_test::BattleScreenTest {
protected:
    // A raid whose battle has begun, under its HUD and troop bar.
    FightUI* raidUnderWay() {
        // The order matters: opponent and army are in the state before the HUD opens, one frame
        // passes, and only then does the fight begin. The notice comes last, when the state
        // already says that the fight has begun. The pointer returned is borrowed from the world
        // and must not be used once the HUD is closed.
        raidHasCome();
        setArmy({{10101, 2}, {10201, 1}});
        world().showFightUI();
        wait(1.0f / 60);
        beginFight();
        notify(fort::NotifyId::UnitDeployed);
        return world().fightUI.get();
    }
    // Reads the chosen soldier id from the map scene, where a choice made on the HUD ends up.
    int deployUnit() const { return fort::PlayerScene::getSingleton().deployUnitId; }
};

TEST_F(BattleSpareOpsTest, TheHudsSkillsAndTimerDoNothingAndItsBackOnlyClosesIt) {
    FightUI* const hud = raidUnderWay();
    ASSERT_TRUE(hud);
    // The requests sent so far are counted first, so that a single extra one from the calls below
    // would show.
    const std::size_t sent = requests().size();
    hud->useSkill1(nullptr);
    hud->useSkill2(nullptr);
    hud->useSkill3(nullptr);
    hud->useSkill4(nullptr);
    hud->onTimer(0.5f);
    EXPECT_TRUE(world().fightUI);
    EXPECT_EQ(hud->phase, FightUI::kBattle);
    EXPECT_EQ(requests().size(), sent);

    // From here on the HUD is looked up through the world, since hud may point to a closed screen.
    hud->menuBackCallback(nullptr);
    EXPECT_FALSE(world().fightUI);
    EXPECT_FALSE(world().viewFight) << "the troop bar goes with the HUD";
    EXPECT_FALSE(world().scoreUI);
    EXPECT_FALSE(state().m_fightStopped) << "the battle is not stopped";
    EXPECT_EQ(state().m_gameMode, fort::LogicInfo::kModeRaid);
}

TEST_F(BattleSpareOpsTest, ATroopButtonChoosesTheKindOfItsPlaceAndTakesTheMarker) {
    FightUI* const hud = raidUnderWay();
    ASSERT_TRUE(hud);
    const int chosen = deployUnit();
    // This button is never put into troopButtons, so it has no place in the row; it and a null
    // sender must both leave the choice alone.
    UIButton* const stray = hud->addButton(battle_screens::frameOf("attack_newfind"), hud, &FightUI::usePlayerCallback, 0);
    ASSERT_TRUE(stray);
    hud->usePlayerCallback(stray);
    hud->usePlayerCallback(nullptr);
    EXPECT_EQ(deployUnit(), chosen) << "the HUD has no troop buttons: nothing changes";

    // The army has two kinds, so the button at index 2 has no entry. Positions 0, 100 and 200 let
    // the marker's place tell which button it followed.
    for (int i = 0; i < 3; ++i) {  // one button more than the army has kinds
        UIButton* const button =
            hud->addButton(battle_screens::frameOf("attack_newfind"), hud, &FightUI::usePlayerCallback, 0);
        button->setPosition(100.0f * i, 40);
        hud->troopButtons.push_back(button);
    }
    hud->troopMarker = hud->addImage(battle_screens::frameOf("ui_replay_star"), 0);
    hud->usePlayerCallback(hud->troopButtons[1]);
    // Index 1 of the buttons matches index 1 of the army, whose id is 10201.
    EXPECT_EQ(deployUnit(), 10201);
    EXPECT_EQ(hud->troopMarker->position(), engine::Vec2(100, 40));
    hud->usePlayerCallback(hud->troopButtons[2]);
    EXPECT_EQ(deployUnit(), 10201) << "a place without an army entry chooses nothing";
    // The marker follows any button of the row, even one that chooses nothing.
    EXPECT_EQ(hud->troopMarker->position(), engine::Vec2(200, 40));
}

TEST_F(BattleSpareOpsTest, EndStopsTheAttackAndOpensTheResult) {
    ASSERT_TRUE(raidUnderWay());
    // One call must do all three things checked below: stop the fight, close the HUD and open the
    // result.
    end();
    EXPECT_TRUE(state().m_fightStopped);
    EXPECT_FALSE(world().fightUI);
    EXPECT_TRUE(world().scoreUI);
}

TEST_F(BattleSpareOpsTest, TheResultsBackOnlyClosesIt) {
    ASSERT_TRUE(raidUnderWay());
    end();
    ASSERT_TRUE(world().scoreUI);
    const std::size_t sent = requests().size();
    world().scoreUI->menuBackCallback(nullptr);
    // A full second passes before the checks, so that a request or a change of mode that came late
    // would still be caught.
    wait(1.0f);
    EXPECT_FALSE(world().scoreUI);
    EXPECT_EQ(state().m_gameMode, fort::LogicInfo::kModeRaid) << "not on the way home";
    EXPECT_EQ(requests().size(), sent);
}

TEST_F(BattleSpareOpsTest, TheTroopBarSlidesInFromTheRightAndOutToIt) {
    ASSERT_TRUE(raidUnderWay());
    ViewFight* const bar = world().viewFight.get();
    ASSERT_TRUE(bar && bar->tableView);
    engine::TableView& table = *bar->tableView.get();
    const float W = battle_screens::windowWidth();
    // The resting place is noted before the slide, because showFX() moves the table at once.
    const engine::Vec2 home = table.position();
    bar->showFX(engine::Vec2(200, 30));
    // Before any frame has passed the table already waits at the right edge, at half size and its
    // old height. The slide then changes x, y and scale together, ending at (200, 30) in full
    // size.
    EXPECT_EQ(table.position(), engine::Vec2(W, home.y));
    EXPECT_FLOAT_EQ(table.scale(), 0.5f);
    // The wait must outlast the slide, or the exact end values below would not be reached.
    wait(0.6f);
    EXPECT_EQ(table.position(), engine::Vec2(200, 30));
    EXPECT_FLOAT_EQ(table.scale(), 1.0f);

    bar->closeFX();
    wait(0.6f);
    // The way out keeps the height the table now has, 30, and does not go back to home.y.
    EXPECT_EQ(table.position(), engine::Vec2(W, 30));
    EXPECT_FLOAT_EQ(table.scale(), 0.5f);
    EXPECT_TRUE(world().viewFight) << "the slide closes nothing";
    const int chosen = deployUnit();
    // Called directly on the bar, this leaves the soldier chosen for deployment as it was.
    bar->usePlayer();
    EXPECT_EQ(deployUnit(), chosen);
}

}  // namespace
