// The player state's achievements: each counter hook, the claim with its
// request and notifications in order, the refusals, and the server's message.
#include <gtest/gtest.h>
#include <json/value.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "fort/hub/NotifyListener.h"
#include "fort/hub/NotifyListenerMgr.h"
#include "fort/net/ClientFixture.h"
#include "fort/net/JournalFiles.h"
#include "fort/task/AchievementInfo.h"
#include "fort/util/Utils.h"
#include "support/LogCapture.h"

namespace {

using fort::LogicInfo;
using task_test::FakeProgress;

// Three steps for kinds 0 (gold storage), 2 (town hall) and 16, one for
// kind 3 (obstacles); the other kinds have none and are complete at once.
const char* const kSteps =
    "ID,LEVEL,NAME,INFO,EXP,GEM,VAL\n"
    "100,1,a,a,10,5,3\n101,2,b,b,20,6,6\n102,3,c,c,30,7,9\n"
    "300,1,a,a,1,1,5\n301,2,b,b,2,2,8\n302,3,c,c,3,3,10\n"
    "400,1,a,a,4,4,2\n"
    "1700,1,a,a,8,8,100\n1701,2,b,b,9,9,200\n1702,3,c,c,10,10,400\n";

// Notifications go into the fixture's event list, after the payments.
class NotifyJournal : public fort::NotifyListener {
public:
    // Registers itself by pointer and keeps only a reference to the list, so the list has to
    // outlive this object.
    explicit NotifyJournal(std::vector<std::string>& events) : m_events(events) {
        fort::NotifyListenerMgr::getSingleton().addListener(this);
    }
    ~NotifyJournal() override { fort::NotifyListenerMgr::getSingleton().removeListener(this); }
    bool onNotify(int id) override {
        m_events.push_back("notify " + std::to_string(id));
        return true;
    }

private:
    std::vector<std::string>& m_events;
};

// Gives each test a step table holding only kSteps, a logged-in client whose requests stay in the
// queue where they can be read, and one event list shared by payments and notifications.
class AchievementFlowTest : public protocol_test::ClientTest {
protected:
    AchievementFlowTest() {
        fort::AchievementInfo& steps = fort::AchievementInfo::getSingleton();
        // The table is a singleton, and parsing keeps the values of ids it already knows, so old
        // steps must go before new ones are read.
        steps.release();
        task_test::parse(steps, kSteps);
        // The last argument is the message number reached so far; the first request a test queues
        // therefore carries msgnums=42.
        giveCredentials(10001, 77, "h", 41);
        state().m_paused = true;  // requests stay queued
    }
    ~AchievementFlowTest() override { fort::AchievementInfo::getSingleton().release(); }

    // Renders the queue in order as path?params, so one comparison covers the number, the order
    // and the content of the requests.
    std::vector<std::string> queuedParams() const {
        std::vector<std::string> params;
        for (const auto& node : fort::HttpClient::getSingleton().requests()) {
            params.push_back(node.path + "?" + node.params);
        }
        return params;
    }

    // Must be declared before the journal, which refers to its event list. Members are destroyed
    // in reverse, so the listener is removed before the list goes away.
    FakeProgress game;
    NotifyJournal notes{game.events};
};

// Runs one hook per case from cleared counters and compares the new value and the exact list of
// notifications.
TEST_F(AchievementFlowTest, CounterHooks) {
    using Hook = std::function<void(LogicInfo&)>;
    struct Case {
        const char* what;
        int kind;
        int before;
        Hook hook;
        int after;
        std::vector<std::string> notes;
    };
    // The id is captured by value, so the returned hook stays valid after this lambda has ended.
    const auto built = [](int id) { return [id](LogicInfo& s) { s.onAchievement_BuildingComplete(id); }; };
    const Hook removed = [](LogicInfo& s) { s.onAchievement_RemoveOtherOK(); };
    // 16 reports a counter change, and 17 follows when a step can be claimed. Storage level 3
    // meets the target 3 and sends both; level 2 falls short and sends 16 alone. Kinds 4 and 8
    // have no steps, so they send 16 only. An obstacle removed at INT_MAX still sends 16 although
    // the value stays.
    const std::vector<std::string> changed = {"notify 16"};
    const std::vector<std::string> claimable = {"notify 16", "notify 17"};
    const std::vector<Case> cases = {
        {"gold storage reaches its step", 0, 2, built(20603), 3, claimable},
        {"gold storage short of its step", 0, 1, built(20602), 2, changed},
        {"a lower gold storage changes nothing", 0, 2, built(20601), 2, {}},
        {"an equal level changes nothing", 0, 2, built(20602), 2, {}},
        {"town hall", 2, 0, built(20104), 4, changed},
        {"barracks", 4, 1, built(30203), 3, changed},
        {"clan castle", 8, 0, built(30502), 2, changed},
        {"another kind counts nowhere", 0, 0, built(20509), 0, {}},
        {"an obstacle removed", 3, 4, removed, 5, claimable},
        {"obstacles never wrap", 3, INT_MAX, removed, INT_MAX, changed},
    };
    for (const Case& c : cases) {
        state().m_achievementVals = {};
        state().m_achievementStars = {};
        state().m_achievementStars[3] = 3;  // kind 3 complete unless the case is about it
        if (c.kind == 3) {
            // With no stars the current step is 400 with target 2, so 5 removed obstacles are
            // claimable. The INT_MAX case keeps 3 stars, which leaves no step to claim and
            // therefore no 17.
            state().m_achievementStars[3] = c.before == INT_MAX ? 3 : 0;
        }
        state().m_achievementVals[static_cast<std::size_t>(c.kind)] = c.before;
        game.events.clear();
        c.hook(state());
        EXPECT_EQ(state().getAchievementVal(c.kind), c.after) << c.what;
        EXPECT_EQ(game.events, c.notes) << c.what;
    }
}

TEST_F(AchievementFlowTest, BattleHookAddsLootAndKeepsTheHigherTrophies) {
    state().m_achievementVals[7] = 900;
    // Adding the looted 500 would overflow from here, so the counter has to stop at INT_MAX.
    state().m_achievementVals[5] = INT_MAX - 1;
    // The win adds 1 to kind 12, and the next four numbers go to kinds 9, 10, 11 and 15. 500 and
    // 600 are added to kinds 5 and 6. The final 800 is compared with kind 7 instead of added, so
    // the 900 already there stays.
    state().onAchievement_WarEnd(true, 3, 1, 2, 4, 500, 600, 800);
    const std::vector<std::pair<int, int>> expected = {
        {12, 1}, {9, 3}, {10, 1}, {11, 2}, {15, 4}, {5, INT_MAX}, {6, 600}, {7, 900},
    };
    for (const auto& [kind, value] : expected) {
        EXPECT_EQ(state().getAchievementVal(kind), value) << kind;
    }
    // A lost battle leaves the win counter at 1, while the trophy count of 1200 now exceeds 900
    // and replaces it.
    state().onAchievement_WarEnd(false, 0, 0, 0, 0, 0, 0, 1200);
    EXPECT_EQ(state().getAchievementVal(12), 1);
    EXPECT_EQ(state().getAchievementVal(7), 1200);
}

TEST_F(AchievementFlowTest, StepsProgressAndClaimableCount) {
    state().m_achievementVals[0] = 12;  // beyond its target
    state().m_achievementVals[2] = 3;
    state().m_achievementStars[2] = 1;
    state().m_achievementVals[16] = 100;  // listed nowhere, counted all the same
    // Progress is value divided by the current target and is not capped at 1: 12 / 3 gives 4. Kind
    // 2 has one star, so its step is 301 with target 8, and 3 / 8 gives 0.375.
    EXPECT_FLOAT_EQ(state().getAchievementPro(0), 4.0f);
    EXPECT_FLOAT_EQ(state().getAchievementPro(2), 0.375f);
    EXPECT_FLOAT_EQ(state().getAchievementPro(1), 0.0f);  // no step
    EXPECT_EQ(state().getCurAchievementNode(2)->ID, 301);
    // Kinds 0 (12 >= 3) and 16 (100 >= 100) count; kind 2 is short with 3 of 8.
    EXPECT_EQ(state().countAchievementNums(), 2);
    EXPECT_TRUE(state().canRequireAchievementAward(16));
    // The first values outside the valid kinds 0 to 16 on either side.
    for (const int kind : {-1, 17}) {
        EXPECT_EQ(state().getAchievementVal(kind), -1);
        EXPECT_EQ(state().getAchievementStar(kind), -1);
        EXPECT_EQ(state().getCurAchievementNode(kind), nullptr);
        EXPECT_FALSE(state().canRequireAchievementAward(kind));
    }
    state().m_achievementStars[3] = 0;  // step 400 needs 2
    state().m_achievementVals[3] = 0;
    state().m_achievementStars[0] = 3;  // complete
    // Kinds outside the range must be ignored here, not written past the star array.
    state().UpgradeAchievementStar(17);
    state().UpgradeAchievementStar(-1);
    EXPECT_EQ(state().getCurAchievementNode(0), nullptr);
    // Kind 0 has no step left and kind 3 is short with 0 of 2, so only kind 16 remains.
    EXPECT_EQ(state().countAchievementNums(), 1);
}

TEST_F(AchievementFlowTest, StepWithoutATargetIsReachedWithoutADivision) {
    fort::AchievementInfo& steps = fort::AchievementInfo::getSingleton();
    // Without this, step 100 would keep its target of 3 and the zero target would never be read.
    steps.release();
    task_test::parse(steps, "ID,EXP,GEM,VAL\n100,1,1,0\n200,1,1,-4\n");
    // A target of zero or less turns progress into a plain yes or no: 0 >= 0 gives 1, and below,
    // -9 < -4 gives 0.
    EXPECT_FLOAT_EQ(state().getAchievementPro(0), 1.0f);
    state().m_achievementVals[1] = -9;
    EXPECT_FLOAT_EQ(state().getAchievementPro(1), 0.0f);
}

TEST_F(AchievementFlowTest, ClaimSendsPaysAndNotifiesInOrder) {
    // 4 meets the target 3 of step 100 but not the 6 of step 101, so exactly one claim is
    // possible.
    state().m_achievementVals[0] = 4;
    game.events.clear();
    state().requireAchievementAward(0);
    EXPECT_EQ(queuedParams(),
              (std::vector<std::string>{"achievementctrl.php?ctrl=1&achievement=goldstorage&msgnums=42"}));
    EXPECT_TRUE(client().requests()[0].journal);
    EXPECT_EQ(state().getAchievementStar(0), 1);
    EXPECT_EQ(state().getCurAchievementNode(0)->ID, 101);
    // Nothing remains claimable, and 17 comes all the same.
    EXPECT_EQ(state().countAchievementNums(), 0);
    // Payments and notifications share one list, so this comparison fixes their order too: step
    // 100 pays its 10 experience and 5 gems before any notification goes out.
    EXPECT_EQ(game.events,
              (std::vector<std::string>{"exp 10", "gem 5", "notify 1", "notify 16", "notify 17"}));
}

TEST_F(AchievementFlowTest, ClaimsThatChangeNothing) {
    struct Case {
        const char* what;
        int kind;
        int value;
        int stars;
    };
    const std::vector<Case> cases = {
        {"not reached", 0, 2, 0},
        {"complete", 0, 99, 3},
        {"no step at all", 1, 99, 0},
        {"no such kind", 17, 99, 0},
        {"negative kind", -1, 99, 0},
    };
    for (const Case& c : cases) {
        // Only kinds 0 to 16 may index the arrays; 17 and -1 go straight to the claim, and their
        // star count reads -1.
        if (c.kind >= 0 && c.kind < 17) {
            state().m_achievementVals[static_cast<std::size_t>(c.kind)] = c.value;
            state().m_achievementStars[static_cast<std::size_t>(c.kind)] = c.stars;
        }
        game.events.clear();
        state().requireAchievementAward(c.kind);
        // A refused claim must leave no trace at all: no request, no payment, no notification and
        // no new star.
        EXPECT_TRUE(queuedParams().empty()) << c.what;
        EXPECT_TRUE(game.events.empty()) << c.what;
        EXPECT_EQ(state().getAchievementStar(c.kind), c.kind >= 0 && c.kind < 17 ? c.stars : -1) << c.what;
    }
}

// The award request is not sent while an offline journal waits, so the
// claim waits too instead of paying what the server never hears of.
TEST_F(AchievementFlowTest, NoClaimWhileAJournalWaits) {
    // The file has to be on disk before load() reads it. The waiting state is asserted after the
    // reset because the refusal below depends on it.
    ASSERT_TRUE(fort::writeJournalFiles({{false, "buildingctrl2.php", "ctrl=4&x=1&y=1&restime=5&msgnums=3"}}));
    ASSERT_TRUE(client().load());
    client().resetRequests();
    ASSERT_EQ(client().journalState(), fort::HttpClient::kJournalWaiting);
    // 5 meets the target 3, so the claim would succeed but for the journal.
    state().m_achievementVals[0] = 5;
    game.events.clear();
    testing_support::LogCapture log;
    state().requireAchievementAward(0);
    EXPECT_TRUE(queuedParams().empty());
    EXPECT_EQ(state().getAchievementStar(0), 0);
    EXPECT_TRUE(game.events.empty());
    EXPECT_TRUE(log.contains("journal"));
}

// Builds a full message for all 17 kinds. Each kind gets value + kind, so a mixed-up key shows as
// a wrong number: with value 1, kind 2 receives 3. The star count is the same for all and goes
// under the key with "_star" appended.
Json::Value achievementMessage(int value, int stars) {
    Json::Value message;
    message["cid"] = "achievement";
    for (int kind = 0; kind < 17; ++kind) {
        const std::string key = fort::getAchievementString(kind);
        message[key] = value + kind;
        message[key + "_star"] = stars;
    }
    return message;
}

TEST_F(AchievementFlowTest, ServerMessageReplacesEverythingEvenWhenLower) {
    state().m_achievementVals[0] = 8;  // raised by local hooks
    state().m_achievementStars[0] = 2;
    game.events.clear();
    state().onProc(achievementMessage(1, 0));
    for (int kind = 0; kind < 17; ++kind) {
        EXPECT_EQ(state().getAchievementVal(kind), 1 + kind) << kind;
        EXPECT_EQ(state().getAchievementStar(kind), 0) << kind;
    }
    // Kind 0 (1 < 3), 2 (3 < 5), 16 (17 < 100) not reached; kind 3 (4 >= 2) is.
    EXPECT_EQ(game.events, (std::vector<std::string>{"notify 16", "notify 17"}));

    game.events.clear();
    // Three stars lie past the last step of every kind, so nothing is left to claim whatever the
    // values are.
    state().onProc(achievementMessage(0, 3));
    EXPECT_EQ(game.events, (std::vector<std::string>{"notify 16"}));  // nothing claimable: 16 alone
}

TEST_F(AchievementFlowTest, ServerStarCountsOutsideTheStepsAreRefused) {
    Json::Value message = achievementMessage(5, 1);
    // A negative or huge star count is refused and the stars read 0, while the value beside it is
    // still taken: the town hall gets 5 + 2 = 7. The text "99" is read as a number and accepted,
    // since it stays inside a kind's hundred ids.
    message["townhall_star"] = -1;
    message["barrack_star"] = INT_MAX;
    message["cup_star"] = "99";
    testing_support::LogCapture log;
    state().onProc(message);
    EXPECT_EQ(state().getAchievementStar(2), 0);
    EXPECT_EQ(state().getAchievementStar(4), 0);
    EXPECT_EQ(state().getAchievementStar(7), 99);
    EXPECT_EQ(state().getAchievementStar(0), 1);
    EXPECT_EQ(state().getAchievementVal(2), 7);
    EXPECT_TRUE(log.contains("townhall"));
    EXPECT_TRUE(log.contains("barrack"));
}

}  // namespace
