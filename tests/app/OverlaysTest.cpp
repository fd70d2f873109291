// The replay overlay (speeds, stars, the end of the log, the tutorial's
// opening replay) and the visit overlay (a snapshot of both players and the
// way home).
#include <gtest/gtest.h>

#include <string>

#include "app/BattleScreensFixture.h"
#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/scene/PlayerScene.h"
#include "fort/table/ExperienceLevels.h"
#include "screens/battle/BattleScreens.h"
#include "screens/battle/ReplayUI.h"
#include "screens/battle/VisitUI.h"
#include "shell/ChgScene.h"
#include "shell/MsgUI_break.h"
#include "ui/UIButton.h"
#include "ui/UIImgFont.h"
#include "ui/UIThreeImage2.h"

namespace {

using battle_test::buttonsIn;
using battle_test::shows;

// A missing label gives "(none)", so a comparison fails with a readable message instead of reading
// through a null pointer.
std::string textOf(const UIImgFont* label) {
    return label && label->getLabel() ? label->getLabel()->getString() : "(none)";
}

class ReplayUITest : public battle_test::BattleScreenTest {
protected:
    // The mode is set before the overlay is shown, so the overlay opens in a world that is already
    // replaying. The world keeps the overlay; after hideReplayUI the returned pointer must be
    // fetched again.
    ReplayUI* open() {
        state().m_gameMode = fort::LogicInfo::kModeReplay;
        world().showReplayUI();
        return world().replayUI.get();
    }
};

TEST_F(ReplayUITest, TheSpeedButtonStepsOneTwoFourAndBack) {
    ReplayUI* const overlay = open();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(textOf(overlay->speedLabel), "X 1");
    const struct {
        int speed;
        const char* shown;
    } steps[] = {{2, "X 2"}, {4, "X 4"}, {1, "X 1"}, {2, "X 2"}};
    // The button has no argument for the speed: each press moves on from the current one, 1 to 2
    // to 4 and back to 1. The fourth press shows that the cycle goes round again.
    for (const auto& step : steps) {
        overlay->setSpeed(nullptr);
        EXPECT_EQ(fort::PlayerScene::getSingleton().replaySpeed, step.speed);
        EXPECT_EQ(textOf(overlay->speedLabel), step.shown);
    }
}

TEST_F(ReplayUITest, StarsAreEarnedAgainAsThePlaybackDestroysTheBase) {
    ReplayUI* const overlay = open();
    // One star comes at 50% destruction, one with the town hall and one at 100%. The rows build on
    // each other within one overlay: the flag tells which notification is sent, not whether the
    // town hall still stands. So the 90% row keeps the two stars earned before it, and the last
    // row, reporting the town hall again at 100%, stays at three.
    const struct {
        float ratio;
        bool townHall;
        const char* percent;
        int stars;
    } events[] = {{0.4f, false, "40%", 0}, {0.5f, false, "50%", 1}, {0.5f, true, "50%", 2},
                  {0.9f, false, "90%", 2}, {1.0f, false, "100%", 3}, {1.0f, true, "100%", 3}};
    for (const auto& event : events) {
        // The score is written first because the notification carries no numbers here; the
        // overlay's percentage has to come from the state.
        state().m_fightScore.ratio = event.ratio;
        notify(event.townHall ? fort::NotifyId::TownHallDestroyed : fort::NotifyId::LootChanged);
        EXPECT_EQ(textOf(overlay->percentLabel), event.percent);
        EXPECT_EQ(seenCount(overlay->starImages), event.stars) << event.ratio;
    }
}

TEST_F(ReplayUITest, TheEndOfTheLogOpensTheReplayOverBox) {
    struct Case {
        int step;
        int subStep;
        const char* text;
    };
    // Step 999 stands for ordinary play and step 0, sub-step 6 for the tutorial's replay; the same
    // notification opens the same kind of box, and just the text differs.
    const Case cases[] = {{999, 0, "msg_replay"}, {0, 6, "msg_replay_guide"}};
    for (const Case& c : cases) {
        fort::GuideMgr::getSingleton().step = c.step;
        fort::GuideMgr::getSingleton().subStep = c.subStep;
        open();
        notify(fort::NotifyId::ReplayEnded);
        ASSERT_TRUE(world().msgUI_break) << c.text;
        EXPECT_EQ(state().m_msgBoxType, MsgUI_break::kReplayOver);
        EXPECT_TRUE(shows(*world().msgUI_break.get(), battle_screens::viewText(c.text))) << c.text;
        // Box and overlay are both closed, so that the next case cannot pass on what this one left
        // open.
        world().hideMsgUI_break();
        world().hideReplayUI();
    }
}

TEST_F(ReplayUITest, TheTutorialsOpeningReplayShowsOnlyTheMaskAndNoStars) {
    fort::GuideMgr& guide = fort::GuideMgr::getSingleton();
    guide.step = 0;
    guide.subStep = 5;
    ReplayUI* overlay = open();
    EXPECT_FALSE(seen(overlay->backButton));
    EXPECT_FALSE(seen(overlay->speedButton));
    EXPECT_FALSE(seen(overlay->percentLabel));
    // The overlay is closed before the sub-step changes and opened again after it, so the second
    // half tests an overlay made for sub-step 6.
    world().hideReplayUI();

    guide.subStep = 6;
    overlay = open();
    // 60% would earn a star in an ordinary replay, so a count of 0 shows that the tutorial holds
    // the stars back.
    state().m_fightScore.ratio = 0.6f;
    notify(fort::NotifyId::LootChanged);
    EXPECT_EQ(seenCount(overlay->starImages), 0);
    EXPECT_TRUE(seen(overlay->backButton));
}

TEST_F(ReplayUITest, TheBackButtonLeavesTheReplay) {
    ReplayUI* const overlay = open();
    // Raises the speed to 2 first; otherwise the final check for 1 would hold even if leaving did
    // not reset it.
    overlay->setSpeed(nullptr);
    overlay->menuBackCallback(nullptr);
    EXPECT_FALSE(world().replayUI);
    EXPECT_TRUE(world().chgScene) << "the splash covers the way home";
    EXPECT_EQ(fort::PlayerScene::getSingleton().replaySpeed, 1);
}

// ----- the visit ------------------------------------------------------------------

class VisitUITest : public battle_test::BattleScreenTest {
protected:
    VisitUI* open() {
        state().m_gameMode = fort::LogicInfo::kModeVisit;
        world().showVisitUI();
        return world().visitUI.get();
    }
};

TEST_F(VisitUITest, ShowsTheVisitedPlayerAndTheOwnStorageAsItWasOnArrival) {
    fort::UserInfo& other = state().m_otherInfo;
    // The name starts with a hash sign, which the overlay is expected to double before it shows
    // the text.
    other.uname = "#00ff00周瑜";
    other.curlevel = 7;
    other.gold = 123456;
    VisitUI* const overlay = open();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(shows(*overlay, "##00ff00周瑜"));
    EXPECT_TRUE(shows(*overlay, "7"));
    EXPECT_TRUE(shows(*overlay, "900")) << "the visitor's own gold";
    EXPECT_TRUE(shows(*overlay, "最大值:1000"));
    EXPECT_TRUE(shows(*overlay, "700"));
    // The visited player's gold must not appear; the storage figures belong to the visitor.
    EXPECT_FALSE(shows(*overlay, "123456"));
    // Changes the state behind the open overlay: the old 900 must still be shown after half a
    // second of frames.
    state().m_myInfo.gold = 10;
    wait(0.5f);
    EXPECT_TRUE(shows(*overlay, "900")) << "a snapshot";
}

TEST_F(VisitUITest, BarsKeepWithinTheirClampForUnknownLevelsAndEmptyStores) {
    state().m_otherInfo.curlevel = 999;  // no such level: nothing is needed to leave it
    state().m_otherInfo.exp = 40;
    // A capacity of 0 would make the fill a division by zero; the bar is expected to stay empty.
    state().m_myInfo.maxGold = 0;
    VisitUI* const overlay = open();
    std::vector<const UIThreeImage2*> bars;
    for (const engine::Node* const child : overlay->children()) {
        // The bars are found by type and by their width of 230, in the order they were added as
        // children. The indexes below depend on that order: experience first, then gold.
        if (const auto* const bar = dynamic_cast<const UIThreeImage2*>(child); bar && bar->maxWidth == 230) {
            bars.push_back(bar);
        }
    }
    ASSERT_EQ(bars.size(), 3u) << "experience, gold and grain";
    EXPECT_EQ(bars[0]->progress, 1.0f) << "experience of an unknown level fills the bar";
    EXPECT_EQ(bars[1]->progress, 0.0f) << "a gold capacity of 0";
}

TEST_F(VisitUITest, TheBackButtonGoesHomeOnce) {
    VisitUI* const overlay = open();
    overlay->menuBackCallback(nullptr);
    EXPECT_FALSE(world().visitUI);
    EXPECT_EQ(state().m_gameMode, fort::LogicInfo::kModeWaiting);
}

}  // namespace
