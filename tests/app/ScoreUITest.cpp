// The battle result: a raid won or lost, a surrender through the end-battle
// box, campaign stages paid by their stars, a defence stage; the soldiers
// used and the way home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BattleScreensFixture.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/task/TaskMgr.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/FightUI.h"
#include "screens/battle/ScoreUI.h"
#include "shell/MsgUI_break.h"
#include "ui/UIImage.h"
#include "ui/UIImgBMFont.h"

namespace {

// As with the other labels, "(none)" stands for a missing one, so it cannot be mistaken for a
// shown "0".
std::string textOf(const UIImgBMFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

class ScoreUITest : public battle_test::BattleScreenTest {
protected:
    // The battle as the player state settled it; the screen opened, its numbers rolled.
    ScoreUI* open(int stars, int gold, int oil, int cups, float ratio) {
        state().m_fightStars = stars;
        state().m_fightScore.gold = gold;
        state().m_fightScore.oil = oil;
        state().m_fightScore.cup = cups;
        state().m_fightScore.ratio = ratio;
        world().showScoreUI();
        wait(1.0f);
        return world().scoreUI.get();
    }
    // Compares the frame the sprite shows with the one looked up by name. An image that was not
    // made, or has no sprite, counts as not pictured.
    static bool pictured(const UIImage* image, const char* frame) {
        return image && image->getSprite() && image->getSprite()->spriteFrame() == battle_screens::frameOf(frame);
    }
};

TEST_F(ScoreUITest, ARaidShowsWinOrLossStarsLootTrophiesAndBonus) {
    struct Case {
        const char* what;
        int stars;
        int cups;
        const char* picture;
        int starsShown;
        const char* bonus1;
        const char* bonus2;
    };
    // The bonuses follow the trophies, ten times and twice: 28 gives 280 and 56, 9 gives 90 and
    // 18. A loss of 12 gives 0 and 0, not negative amounts.
    const Case cases[] = {
        {"three-star win", 3, 28, "score_win", 3, "280", "56"},
        {"one-star win", 1, 9, "score_win", 1, "90", "18"},
        {"lost", 0, -12, "score_lose", 0, "0", "0"},
        {"nothing deployed", 0, 0, "score_lose", 0, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts a new raid, so that nothing settled by the one before is carried over.
        raidHasCome();
        ScoreUI* const score = open(c.stars, 640, 320, c.cups, 0.62f);
        ASSERT_TRUE(score);
        EXPECT_TRUE(pictured(score->resultImage, c.picture));
        // The three stars are separate images, so the visible ones are added up; which of them a
        // single star lights is left open.
        const int shown = (seen(score->leftStar) ? 1 : 0) + (seen(score->rightStar) ? 1 : 0) +
                          (seen(score->middleStar) ? 1 : 0);
        EXPECT_EQ(shown, c.starsShown);
        EXPECT_EQ(textOf(score->goldLabel), "640");
        EXPECT_EQ(textOf(score->oilLabel), "320");
        EXPECT_EQ(textOf(score->cupLabel), std::to_string(c.cups));
        EXPECT_TRUE(battle_test::shows(*score, "62%"));
        EXPECT_EQ(textOf(score->bonusLabel1), c.bonus1);
        EXPECT_EQ(textOf(score->bonusLabel2), c.bonus2);
        world().hideScoreUI();
    }
}

TEST_F(ScoreUITest, ASurrenderThroughTheEndBattleBoxStopsTheRaidAndShowsItsResult) {
    raidHasCome();
    setArmy({{10101, 4}});
    world().showFightUI();
    beginFight();
    // The deployment is put into the state by hand and then announced, so the close button meets a
    // raid that has begun in earnest and asks before ending it.
    state().m_fightDeployed = true;
    // 20% destruction with the town hall standing earns no star, so the surrender counts as a
    // defeat.
    state().m_fightScore.ratio = 0.2f;
    notify(fort::NotifyId::UnitDeployed);
    world().fightUI->menuCloseCallback(nullptr);
    ASSERT_TRUE(world().msgUI_break);
    world().msgUI_break->menuOKCallback(nullptr);
    wait(1.0f);
    EXPECT_TRUE(state().m_fightStopped);
    EXPECT_FALSE(world().fightUI);
    ASSERT_TRUE(world().scoreUI);
    EXPECT_TRUE(pictured(world().scoreUI->resultImage, "score_lose"));
    // Here the trophies come from the game's own settlement, not from open, so the test checks the
    // sign and then that the label agrees with the state.
    EXPECT_LT(state().m_fightScore.cup, 0) << "trophies lost";
    EXPECT_EQ(textOf(world().scoreUI->cupLabel), std::to_string(state().m_fightScore.cup));
    EXPECT_FALSE(world().msgUI_break) << "the box closes when the result opens";
}

TEST_F(ScoreUITest, ACampaignStageIsPaidByItsStarsWithoutTrophiesOrBonus) {
    struct Case {
        int stars;
        const char* gold;
        const char* oil;
    };
    // Stage 1 of the data pack offers 500 gold and 500 grain.
    const Case cases[] = {{3, "500", "500"}, {2, "375", "375"}, {1, "250", "250"}, {0, "0", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        stageHasCome(1);
        // The loot of 999 and the 17 trophies are decoys: a campaign stage must show its own
        // payment and 0 trophies.
        ScoreUI* const score = open(c.stars, 999, 999, 17, 0.5f);
        ASSERT_TRUE(score);
        EXPECT_EQ(textOf(score->goldLabel), c.gold);
        EXPECT_EQ(textOf(score->oilLabel), c.oil);
        EXPECT_EQ(textOf(score->cupLabel), "0");
        EXPECT_FALSE(score->bonusPlate);
        EXPECT_TRUE(score->percentLabel);
        world().hideScoreUI();
    }
}

TEST_F(ScoreUITest, ADefenceStageShowsNeitherDestructionNorBonus) {
    stageHasCome(1001);
    // Three stars with 0% destruction: the picture follows the stars, so a base left untouched is
    // a win here.
    ScoreUI* const score = open(3, 0, 0, 0, 0.0f);
    ASSERT_TRUE(score);
    EXPECT_TRUE(pictured(score->resultImage, "score_win")) << "the defence held";
    EXPECT_FALSE(score->percentLabel);
    EXPECT_FALSE(score->bonusPlate);
}

TEST_F(ScoreUITest, OnlySoldiersAreShownNineAtMostInARowCentredForAll) {
    raidHasCome();
    // The first entry, 30101, is not a soldier and must be skipped without using up a place in the
    // row.
    std::vector<fort::FightSoldierInfo> used = {{30101, 1}};
    for (int kind = 1; kind <= 10; ++kind) {
        // Gives ids 10101 to 11001, each with its kind as the count, so the text "x9" identifies
        // the ninth soldier and "x10" the tenth, which is cut off.
        used.push_back({kind * 100 + 10001, kind});
    }
    state().m_usedFightSoldiers = used;
    ScoreUI* const score = open(1, 0, 0, 3, 0.5f);
    ASSERT_EQ(score->soldierIcons.size(), 9u);
    // The row is centred before it is cut: the tenth soldier still takes part in the start
    // position although no icon is made for it.
    EXPECT_EQ(score->soldierIcons[0]->position().x, 35) << "centred for ten on the 960-wide panel";
    EXPECT_TRUE(battle_test::shows(*score, "x9"));
    EXPECT_FALSE(battle_test::shows(*score, "x10"));
}

TEST_F(ScoreUITest, WinsOfRaidsCountForTheBattleTasksButNotCampaignStages) {
    fort::TaskMgr& tasks = fort::TaskMgr::getSingleton();
    struct Case {
        int stageId;
        int stars;
        int counted;
    };
    // Stage id 0 means a raid. A won raid counts and a lost one does not; campaign stage 1 does
    // not count even with three stars, while the defence stage 1001 does.
    const Case cases[] = {{0, 2, 1}, {0, 0, 0}, {1, 3, 0}, {1001, 3, 1}};
    for (const Case& c : cases) {
        // The task and its counter are set again before every opening, because opening the result
        // is what adds the win; a count left over would spoil the next case.
        tasks.m_taskId = 10006;
        tasks.m_battlesWon = 0;
        c.stageId == 0 ? raidHasCome() : stageHasCome(c.stageId);
        open(c.stars, 0, 0, 0, 0.5f);
        EXPECT_EQ(tasks.m_battlesWon, c.counted) << c.stageId << " " << c.stars;
        world().hideScoreUI();
    }
}

TEST_F(ScoreUITest, TheReturnButtonGoesHomeAndMovesTheTutorialOn) {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    // The tutorial waits at step 7, sub-step 40 for the return; the button must take it to the
    // start of step 8.
    guide.step = 7;
    guide.subStep = 40;
    raidHasCome();
    ScoreUI* const score = open(2, 0, 0, 5, 0.5f);
    score->menuCloseCallback(nullptr);
    EXPECT_TRUE(guide.isEquVal(8, 0));
    EXPECT_FALSE(world().scoreUI);
    EXPECT_EQ(state().m_gameMode, fort::LogicInfo::kModeWaiting) << "on the way home";
    EXPECT_TRUE(mapInput());
}

}  // namespace
