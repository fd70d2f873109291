/*
 * Checks how the player state handles leaving and returning to the app, a full reset, shield
 * purchases, time texts and a few small operations. Most tests set fields of the shared state
 * directly, call one operation, and then compare the fields, the client's request queue and the
 * notifications. The fixture holds sending back, so a request can be read from the queue as text;
 * tests about sending clear that hold first. Times are set relative to kNow, which makes
 * differences such as 90 seconds exact.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "fort/hub/NetListenerMgr.h"
#include "fort/hub/NotifyIds.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/ClientFixture.h"
#include "ui/UIForm.h"

namespace {

using fort::LogicInfo;
using protocol_test::ClientTest;
using protocol_test::NotifyLog;

class LogicInfoLifecycleTest : public ClientTest {
protected:
    // The last credential is the message counter: it starts at 10, so the first request that
    // carries msgnums shows 11.
    LogicInfoLifecycleTest() {
        state().m_paused = true;  // requests stay queued for reading
        giveCredentials(10001, 5, "h", 10);
    }

    // Reading leaves the queue as it is, so requests from earlier steps of a test show up again.
    // Tests therefore compare the whole list or look at its last entry.
    std::vector<std::string> queued() {
        std::vector<std::string> all;
        for (const auto& node : client().requests()) {
            all.push_back(node.path + "?" + node.params);
        }
        return all;
    }
};

// An engine object with a touch layer's clear call.
class TouchLayer : public engine::Ref {
public:
    void clearTouches() { ++clears; }
    int clears = 0;
};

// The play time is kNow - (kNow - 90) = 90. A pause does not move m_resumeTime, so the second
// pause posts 90 again, under the next message number. The hold is lifted first because, with
// m_paused true, an empty inFlight() would not show that the pause itself sends nothing.
TEST_F(LogicInfoLifecycleTest, EachMoveToTheBackgroundPostsThePlayTimeSinceTheLastReturn) {
    state().m_paused = false;
    state().m_resumeTime = kNow - 90;
    state().onPause();
    state().onPause();
    EXPECT_EQ(queued(), (std::vector<std::string>{"otherctrl2.php?ctrl=17&time=90&msgnums=11",
                                                  "otherctrl2.php?ctrl=17&time=90&msgnums=12"}));
    EXPECT_TRUE(state().m_wasInBackground);
    EXPECT_EQ(state().m_pauseTime, kNow);
    EXPECT_FALSE(state().m_paused);
    // Nothing was sent while the move ran; the return sends the head.
    EXPECT_EQ(client().inFlight(), nullptr);
    state().onResume();
    EXPECT_NE(client().inFlight(), nullptr);
}

// The test sets no m_resumeTime, so there is no start to count from and no request may be queued.
TEST_F(LogicInfoLifecycleTest, APauseBeforeAnyReturnPostsNoPlayTime) {
    state().onPause();
    EXPECT_TRUE(queued().empty());
}

// Outside a raid m_pauseTime takes the current time, as the first test shows. In a raid it stays
// 0, while m_wasInBackground is still set.
TEST_F(LogicInfoLifecycleTest, APauseDuringARaidMakesTheReturnAFullReload) {
    state().m_gameMode = LogicInfo::kModeRaid;
    state().onPause();
    EXPECT_EQ(state().m_pauseTime, 0);
    EXPECT_TRUE(state().m_wasInBackground);
}

// The test owns the layer through the reference that new gave it, and release() drops that one.
// The next pause must notice this and not call through the old pointer.
TEST_F(LogicInfoLifecycleTest, TheClearTouchCallbackRunsOnPauseWhileItsLayerLives) {
    TouchLayer* layer = new TouchLayer();
    state().setClearTouchFunc(layer, &TouchLayer::clearTouches);
    state().onPause();
    EXPECT_EQ(layer->clears, 1);
    layer->release();
    state().onPause();  // the layer is gone: the call is skipped

    TouchLayer other;
    state().setClearTouchFunc(&other, &TouchLayer::clearTouches);
    // Nulls remove the callback. The type has to be spelled out, as nullptr gives the compiler
    // nothing to deduce it from. Since `other` is still alive here, a count of 0 proves the
    // removal and not the lifetime check.
    state().setClearTouchFunc<TouchLayer>(nullptr, nullptr);
    state().onPause();
    EXPECT_EQ(other.clears, 0);
}

// Every field is given a value that differs from its reset value, so that an untouched field would
// fail the test. The hold is lifted so that findUser() really puts a request in flight for the
// reset to drop.
TEST_F(LogicInfoLifecycleTest, AfterTheResetThePlayerStateListensAloneAndNothingIsInFlight) {
    state().m_paused = false;
    state().m_myBuildings.push_back(std::make_unique<fort::UserBuildingInfo>());
    state().m_otherBuildings.push_back(std::make_unique<fort::UserBuildingInfo>());
    state().m_homeLoaded = true;
    state().m_journalTotal = 3;
    state().m_loadingProgress = 0.5f;
    state().m_versionOk = true;
    state().m_firstLoginDone = true;
    client().findUser();
    ASSERT_NE(client().inFlight(), nullptr);
    protocol_test::MessageLog otherListener;
    NotifyLog notes;
    UIForm* const dialog = UIForm::create();
    // This extra reference keeps the dialog valid while resetAll() empties the list of modal
    // forms; it is given back after that check.
    dialog->retain();
    dialog->setMe_ModalForm();

    state().resetAll();

    EXPECT_TRUE(UIForm::_getModalForm().empty());
    dialog->release();
    EXPECT_EQ(fort::NetListenerMgr::getSingleton().listeners(), std::vector<fort::NetListener*>{&state()});
    EXPECT_TRUE(fort::NotifyListenerMgr::getSingleton().listeners().empty());
    EXPECT_EQ(client().inFlight(), nullptr);
    EXPECT_EQ(client().requestCount(), 0u);
    EXPECT_FALSE(state().m_loggedIn);
    EXPECT_FALSE(state().m_homeLoaded);
    EXPECT_TRUE(state().m_myBuildings.empty());
    EXPECT_TRUE(state().m_otherBuildings.empty());
    // The total goes back to -1, the value it has after construction, and not to 0.
    EXPECT_EQ(state().m_journalTotal, -1);
    EXPECT_EQ(state().m_loadingProgress, 0.0f);
    // What the next login's messages replace stays.
    EXPECT_TRUE(state().m_versionOk);
    EXPECT_TRUE(state().m_firstLoginDone);
    EXPECT_EQ(state().m_myInfo.uid, 10001);
}

// One day costs 100 gems, two cost 150 and seven cost 250; 3 and 0 days have no price and are
// refused however many gems there are. A purchase adds days * 86400 seconds to both protLeft and
// prottime, and a refusal changes nothing. The queue grows from case to case, so the count is
// compared with the one taken before the call.
TEST_F(LogicInfoLifecycleTest, AShieldCostsItsGemsAndAddsItsDays) {
    const struct {
        int days;
        int gems;
        bool bought;
        int gemsLeft;
    } cases[] = {
        {1, 100, true, 0},  {2, 200, true, 50},   {7, 250, true, 0},
        {3, 999, false, 999}, {0, 999, false, 999}, {7, 249, false, 249},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        state().m_myInfo.gem = c.gems;
        state().m_myInfo.protLeft = 10;
        state().m_myInfo.prottime = kNow + 10;
        const std::size_t before = client().requestCount();
        NotifyLog notes;
        EXPECT_EQ(state().payProtectTime(c.days), c.bought);
        EXPECT_EQ(state().m_myInfo.gem, c.gemsLeft);
        const int added = c.bought ? c.days * 86400 : 0;
        EXPECT_EQ(state().m_myInfo.protLeft, 10 + added);
        EXPECT_EQ(state().m_myInfo.prottime, kNow + 10 + added);
        EXPECT_EQ(client().requestCount(), before + (c.bought ? 1 : 0));
        if (c.bought) {
            EXPECT_EQ(queued().back(), "otherctrl2.php?ctrl=7&day=" + std::to_string(c.days));
            EXPECT_EQ(notes.ids.back(), fort::NotifyId::MoneyChanged);
        }
    }
}

// Seven days are 604800 seconds, far more than the 5 left below INT_MAX. Both fields must stop at
// INT_MAX instead of wrapping to a negative time, and the purchase still counts as made.
TEST_F(LogicInfoLifecycleTest, AShieldNearTheEndOfTimeStaysWithin32Bits) {
    state().m_myInfo.gem = 250;
    state().m_myInfo.prottime = INT_MAX - 5;
    state().m_myInfo.protLeft = INT_MAX - 5;
    EXPECT_TRUE(state().payProtectTime(7));
    EXPECT_EQ(state().m_myInfo.prottime, INT_MAX);
    EXPECT_EQ(state().m_myInfo.protLeft, INT_MAX);
}

// At most three units are shown, starting with the largest that is not zero, and zeros below it
// are kept: 3600 gives "1h 0m 0s". From one day on the seconds are dropped, so 90061 = 86400 +
// 3600 + 60 + 1 loses its last second.
TEST(LogicInfoTextsTest, CountdownTexts) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "0s"},           {59, "59s"},          {60, "1m 0s"},       {3600, "1h 0m 0s"},
                 {86400, "1d 0h 0m"}, {90061, "1d 1h 1m"}, {3661, "1h 1m 1s"}};
    for (const auto& c : cases) {
        std::string text;
        LogicInfo::countLastTimeString(text, c.seconds);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
}

// Zero and negative ages share one text. Longer ages show at most two units and cut off the rest:
// INT_MAX is 24855 days and 11647 seconds, of which only the 3 full hours remain.
TEST(LogicInfoTextsTest, BattleAgeTexts) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "刚刚"},      {-5, "刚刚"},        {59, "59秒"},         {61, "1分1秒"},
                 {3661, "1小时1分"}, {90000, "1天1小时"}, {INT_MAX, "24855天3小时"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LogicInfo::getAttackedTime(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(LogicInfoLifecycleTest, SmallOperations) {
    NotifyLog notes;
    state().onNotifyLoading(0.25f);
    EXPECT_EQ(state().m_loadingProgress, 0.25f);
    EXPECT_EQ(notes.ids, std::vector<int>{fort::NotifyId::LoadingProgress});

    state().m_rankList.push_back(fort::RankUserInfo{});
    state().requestRank();
    EXPECT_TRUE(state().m_rankList.empty());

    // setGuide() is static but works on the same shared state. Its request carries msgnums=11
    // although the rank request was queued before it, so the rank request uses up no message
    // number.
    LogicInfo::setGuide(17);
    EXPECT_EQ(state().m_zyValue, 17);
    EXPECT_EQ(queued(), (std::vector<std::string>{"rankctrl2.php?ctrl=2&type=cup",
                                                  "otherctrl2.php?ctrl=16&msgnums=11&zyval=17"}));
    // The lowest bit decides: 3 has it, 2 does not.
    state().m_myInfo.mask = 3;
    EXPECT_TRUE(state().hasMask1_GradeGem());
    state().m_myInfo.mask = 2;
    EXPECT_FALSE(state().hasMask1_GradeGem());
}

}  // namespace
