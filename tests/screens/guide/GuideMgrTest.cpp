// The tutorial's step machine on the fixture base: where a start resumes,
// what a move sends, the arrow and its button lock, the map's pointer, the
// battle's fall-back and the check-in of the finished tutorial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BaseScreensFixture.h"
#include "fort/guide/GuideMgr.h"
#include "fort/scene/PlayerScene.h"
#include "screens/base/TypeShop.h"
#include "shell/GameWorld.h"
#include "shell/MainUI.h"
#include "ui/UIButton.h"
#include "ui/UIImage.h"

namespace {

class GuideMgrTest : public base_test::BaseScreenTest {
protected:
    // The camp is tied to slot 0, and that slot is added to the state, so soldiers() can reach it
    // with at(0) without throwing.
    GuideMgrTest() {
        addRecord(20101, 40, 40);
        fort::UserBuildingInfo& camp = addRecord(30101, 30, 30);
        camp.troophousingIndex = 0;
        state().onAddTroophousing(0, 40);
    }

    fort::GuideMgr& guide() const { return fort::GuideMgr::getSingleton(); }
    // The tutorial's steps posted to the server, in order.
    std::vector<std::string> postedSteps() const {
        std::vector<std::string> steps;
        for (const std::string& request : requests()) {
            const std::size_t at = request.find("&zyval=");
            // rfind with position 0 matches only at the start of the request. The value begins 7
            // characters after the match, the length of "&zyval=", and runs to the end of the
            // request.
            if (request.rfind("otherctrl2.php ctrl=16&", 0) == 0 && at != std::string::npos) {
                steps.push_back(request.substr(at + 7));
            }
        }
        return steps;
    }
    void soldiers(int space) {
        // The entries are replaced, not added to, so each call sets the whole count. The refurbish
        // call comes last because it has to see the new entries.
        state().m_troophousings.at(0).entries.clear();
        if (space > 0) {
            state().m_troophousings.at(0).entries = {{10101, space, 1}};
        }
        state().refurbishSoldierNums();
    }
    // A start: the stored step, the map scene built anew.
    void start(int stored) {
        // The stored step has to be in place before the scene is built, since the resume happens
        // as the new scene starts. Without destroying the old scene there would be no fresh start
        // to test.
        state().m_zyValue = stored;
        fort::PlayerScene::destroySingleton();
        showMap();
    }
};

TEST_F(GuideMgrTest, AStartResumesWhereTheInterruptedWorkBeganAndPostsEachChange) {
    const struct {
        const char* name;
        int stored;
        int space;
        int step;
        std::vector<std::string> posted;
    } cases[] = {
        {"a battle cut short", 4, 20, 3, {"3"}},
        {"the raid cut short", 15, 0, 14, {"14"}},
        {"the second battle without soldiers", 7, 19, 5, {"5"}},
        {"the second battle with them", 7, 20, 7, {}},
        {"training done at exactly 20", 1, 20, 2, {"2"}},
        {"more than the step trains", 1, 21, 1, {}},
        {"a step the tutorial does not know", 1234, 0, 999, {"999"}},
        {"a step below the first", -5, 0, 0, {"0"}},
        {"the finished tutorial", 999, 0, 999, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        soldiers(c.space);
        // Requests pile up over the cases, so the count before the start marks where this case's
        // own posts begin.
        const std::size_t before = postedSteps().size();
        start(c.stored);
        EXPECT_EQ(guide().step, c.step);
        EXPECT_EQ(guide().subStep, 0);
        const std::vector<std::string> all = postedSteps();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.posted);
    }
}

TEST_F(GuideMgrTest, TheResourceChainStopsBeforeTheGoldAndTheNextStartGoesOn) {
    for (const int id : {20501, 20601, 20301, 20401}) {
        // The integer division spreads the buildings ten apart: 20501 gives 20 + 50 = 70, 20601
        // gives 80, 20301 gives 50 and 20401 gives 60.
        addRecord(id, 20 + (id % 1000) / 10, 20);
    }
    // With 2000 of 2500 the chain runs from 17 to 25 in one start and waits there. Once the store
    // holds 2500, the next start goes on to 26.
    setMoney(2000, 2500, 0, 1000, 0);
    start(17);
    EXPECT_EQ(guide().step, 25);
    setMoney(2500, 2500, 0, 1000, 0);
    start(25);
    EXPECT_EQ(guide().step, 26);
}

TEST_F(GuideMgrTest, OnlyAChangeOfStepIsPostedAndNothingMovesBeforeTheHost) {
    showMap();
    // The first call changes the step and posts 3. The next two change only the sub-step and post
    // nothing.
    guide().refresh(3, 0);
    guide().refresh(3, 10);
    guide().refresh(3, 20);
    guide().refresh(5, 0);
    EXPECT_EQ(postedSteps(), (std::vector<std::string>{"3", "5"}));
    // Without a host, refresh must leave both the pair and the posts alone: (5, 0) stays and the
    // count stays at 2.
    setSceneHost(nullptr);
    guide().refresh(8, 0);
    EXPECT_TRUE(guide().isEquVal(5, 0));
    EXPECT_EQ(postedSteps().size(), 2u);
}

TEST_F(GuideMgrTest, TheArrowLetsOnlyItsButtonActAndItsPressMovesTheTutorialOn) {
    showMap();
    MainUI& hud = *world().mainUI.get();
    // Writing the field directly places the tutorial without posting, so the refresh that follows
    // stays within the same step.
    guide().step = 0;
    guide().refresh(0, 30);
    ASSERT_TRUE(guide().arrow());
    EXPECT_EQ(guide().arrow()->parent(), hud.shopButton);
    EXPECT_EQ(guide().activeBtn(), hud.shopButton);
    hud.attackButton->activate();
    EXPECT_FALSE(world().attackUI) << "another button is locked out";
    hud.shopButton->activate();
    ASSERT_TRUE(world().typeShop);
    // The chooser's army category is the only button now.
    EXPECT_TRUE(guide().isEquVal(0, 40));
    EXPECT_EQ(guide().activeBtn(), world().typeShop->categoryButtons[1]);
    const UIImage* const arrow = guide().arrow();
    guide().refresh(0, 40);
    EXPECT_EQ(guide().arrow(), arrow) << "one arrow, moved, not made anew";
}

TEST_F(GuideMgrTest, ALockedButtonThatGoesReleasesTheLock) {
    showMap();
    guide().step = 0;
    guide().refresh(0, 30);
    world().mainUI->shopButton->activate();
    ASSERT_TRUE(guide().isLocked());
    // The lock sits on a button of the chooser, which goes with it. A lock left on a vanished
    // button would keep every other button dead.
    world().hideTypeShop();  // the chooser went some other way
    EXPECT_FALSE(guide().isLocked());
    world().mainUI->attackButton->activate();
    EXPECT_TRUE(world().attackUI);
}

TEST_F(GuideMgrTest, ABuildingPointerLocksEveryButtonOnlyWhenTheBuildingIsThere) {
    showMap();
    guide().step = 1;
    guide().refresh(1, 0);  // no barracks on the map
    EXPECT_FALSE(guide().isLocked());
    addRecord(30201, 20, 20);
    // The new barracks record reaches the map only through a scene built after it was added.
    fort::PlayerScene::destroySingleton();
    showMap();
    guide().refresh(1, 0);
    // A building is not a button, so the lock is held by a placeholder that no real button
    // matches; the attack button therefore does nothing.
    EXPECT_TRUE(guide().lockedToPlaceholder());
    world().mainUI->attackButton->activate();
    EXPECT_FALSE(world().attackUI);
}

TEST_F(GuideMgrTest, AShopRowNotBuiltYetLeavesTheLockAsItWas) {
    showMap();
    guide().step = 8;
    guide().refresh(8, 30);  // no catalogue open
    EXPECT_FALSE(guide().isLocked());
    EXPECT_EQ(guide().arrow()->parent(), nullptr);
}

TEST_F(GuideMgrTest, ADeployPointerWithoutTheDeployBarFallsBackToTheSpeechBox) {
    showMap();
    guide().step = 4;
    // The pair goes back to the start of its step, (4, 0), whose speech opens instead of an arrow
    // with nothing to point at.
    guide().refresh(4, 10);
    EXPECT_TRUE(guide().isEquVal(4, 0));
    EXPECT_TRUE(world().guideUI);
}

TEST_F(GuideMgrTest, TheFinishedTutorialOffersTheCheckInOnAnUntakenDay) {
    const struct {
        int day;
        int taken;
        bool offered;
    } cases[] = {{0, 0, true}, {3, 0b101, true}, {3, 0b1000, false}, {6, 0, true}, {7, 0, false}, {-1, 0, false}};
    showMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        state().m_checkInDays = c.day;
        state().m_checkInInfo = c.taken;
        guide().refresh(fort::GuideMgr::kFinished, 0);
        EXPECT_EQ(static_cast<bool>(world().checkUI), c.offered);
        EXPECT_EQ(state().m_checkInInfo, c.taken) << "the offer takes nothing";
        // Closed after each case, so that a dialog left open can't pass for the next case's offer.
        world().hideCheckUI();
    }
}

}  // namespace
