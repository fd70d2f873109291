// The level-up popup: every level gained after the tutorial, up to 50, is
// paid once, even two gained at once; a level the table has no stage for
// pays nothing.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fort/guide/GuideMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/task/ActivityMgr.h"
#include "screens/reward/LevelUpUI.h"
#include "screens/reward/RewardScreensFixture.h"
#include "shell/GameWorld.h"
#include "ui/UIButton.h"
#include "ui/UIImgBMFont.h"

namespace {

using reward_test::RewardScreenTest;

// Gives the popup's amounts as gold, grain and gems, in that order. A null label, or one with no
// inner label, reads "?", so the comparison fails with a readable value instead of crashing.
std::vector<std::string> amounts(const LevelUpUI& popup) {
    std::vector<std::string> shown;
    for (const UIImgBMFont* label : {popup.goldText, popup.grainText, popup.gemText}) {
        shown.push_back(label && label->getLabel() ? label->getLabel()->getString() : "?");
    }
    return shown;
}

// Starts each test at level 1 with no money, so a balance checked after the claims is exactly the
// sum of what was paid.
class LevelUpTest : public RewardScreenTest {
protected:
    LevelUpTest() {
        setMoney(0, 100000, 0, 100000, 0);
        state().m_myInfo.curlevel = 1;
    }

    // A level gained, as each step of an experience gain raises it.
    void gainLevel() {
        // The level goes up before the notice, so whoever listens already finds the new level in
        // the state.
        ++state().m_myInfo.curlevel;
        notify(fort::NotifyId::LevelUp);
    }

    // Looks the button up afresh on each call, since a claim can put the next level's popup in
    // place of the one just pressed. A popup must be open; if it has no such button the result is
    // null, which press() reports as a failure.
    UIButton* claimButton() {
        const std::vector<UIButton*> found = buttonsOf(*world().levelUpUI.get(), "ui_main_levelup_get");
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(LevelUpTest, TwoLevelsGainedAtOnceArePaidEachOnce) {
    state().addExp(30 + 55);  // level 1 to 3
    ASSERT_EQ(state().m_myInfo.curlevel, 3);
    ASSERT_TRUE(world().levelUpUI);
    EXPECT_EQ(amounts(*world().levelUpUI.get()), (std::vector<std::string>{"1000", "1000", "5"}));
    press(claimButton());
    ASSERT_TRUE(world().levelUpUI);  // the next level gained
    EXPECT_EQ(amounts(*world().levelUpUI.get()), (std::vector<std::string>{"1500", "1500", "5"}));
    press(claimButton());
    EXPECT_FALSE(world().levelUpUI);
    // The sum of both popups: 1000 + 1500 gold and grain, and 5 + 5 gems. A level paid twice or
    // skipped would change these totals.
    EXPECT_EQ(state().m_myInfo.gold, 2500);
    EXPECT_EQ(state().m_myInfo.oil, 2500);
    EXPECT_EQ(state().m_myInfo.gem, 10);
    // The index sent is the level reached, not the one left: going from 1 to 3 claims 2 and then
    // 3.
    EXPECT_EQ(requestsTo("vellum_activityctrl.php"),
              (std::vector<std::string>{"ctrl=1&type0=0&type1=1&index=2", "ctrl=1&type0=0&type1=1&index=3"}));
}

TEST_F(LevelUpTest, NoPopupInTheTutorialAboveFiftyOrForAPaidLevel) {
    struct Case {
        const char* name;
        int tutorialStep;
        int levelBefore;
        std::set<int> paid;
        bool opens;
    };
    // Each case gains one level from levelBefore, so 4 tests level 5 and 50 tests level 51. The
    // last case marks that same level 5 as paid beforehand.
    const Case cases[] = {
        {"after the tutorial", fort::GuideMgr::kFinished, 4, {}, true},
        {"in the tutorial", 12, 4, {}, false},
        {"level 51", fort::GuideMgr::kFinished, 50, {}, false},
        {"paid before this login", fort::GuideMgr::kFinished, 4, {5}, false},
    };
    for (const Case& c : cases) {
        fort::GuideMgr::getSingleton().step = c.tutorialStep;
        // The rewards start afresh for each case, because three of the cases gain the same level 5
        // and must not inherit a paid mark from one another.
        fort::ActivityMgr::getSingleton().m_levelRewards = fort::LevelRewards();
        fort::ActivityMgr::getSingleton().m_levelRewards.setPaid(c.paid);
        state().m_myInfo.curlevel = c.levelBefore;
        gainLevel();
        EXPECT_EQ(static_cast<bool>(world().levelUpUI), c.opens) << c.name;
        // Closes the popup the first case opened; left open, it would make the next case look as
        // if it had opened one.
        world().hideLevelUpUI();
    }
    fort::GuideMgr::getSingleton().step = fort::GuideMgr::kFinished;
}

TEST_F(LevelUpTest, ALevelWithoutAStagePaysNothing) {
    fort::ActivityMgr& activities = fort::ActivityMgr::getSingleton();
    activities.release();
    // Its only stage belongs to level 1 and pays 10, 10 and 1, so the zeros expected below can't
    // have come from a neighbouring stage.
    const std::string table = "id,type0,type1,gold,oil,gems\n1,0,1,10,10,1\n";
    activities.reloadFromMem(table.data(), table.size());
    gainLevel();  // level 2, which the table has no stage for
    ASSERT_TRUE(world().levelUpUI);
    EXPECT_EQ(amounts(*world().levelUpUI.get()), (std::vector<std::string>{"0", "0", "0"}));
    press(claimButton());
    EXPECT_FALSE(world().levelUpUI);
    EXPECT_EQ(state().m_myInfo.gold, 0);
    EXPECT_TRUE(requestsTo("vellum_activityctrl.php").empty());
}

}  // namespace
