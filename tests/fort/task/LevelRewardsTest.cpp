// The record of level-up rewards: every level gained is offered once and
// paid once, and the server's paid levels withdraw their offers.
#include <gtest/gtest.h>
#include <json/value.h>

#include <set>
#include <vector>

#include "fort/state/LogicInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/LevelRewards.h"
#include "support/LogCapture.h"

namespace {

using fort::LevelRewards;

TEST(LevelRewards, EachLevelIsOfferedAndPaidOnce) {
    LevelRewards rewards;
    EXPECT_EQ(rewards.nextOffered(), 0);
    // Two levels gained by one experience gain: both are offered, lowest first.
    EXPECT_TRUE(rewards.offer(3));
    EXPECT_TRUE(rewards.offer(2));
    EXPECT_EQ(rewards.nextOffered(), 2);
    EXPECT_TRUE(rewards.pay(2));
    EXPECT_EQ(rewards.nextOffered(), 3);
    EXPECT_FALSE(rewards.pay(2));   // paid already
    EXPECT_FALSE(rewards.offer(2));  // and not offered again
    EXPECT_TRUE(rewards.pay(3));
    EXPECT_EQ(rewards.nextOffered(), 0);
    EXPECT_EQ(rewards.paid(), (std::set<int>{2, 3}));

    // Outside the rewarded levels nothing is offered.
    for (const int level : {0, -1, LevelRewards::kLastLevel + 1}) {
        EXPECT_FALSE(rewards.offer(level)) << level;
    }
    EXPECT_TRUE(rewards.offer(LevelRewards::kLastLevel));
}

TEST(LevelRewards, TheServersRecordWithdrawsOffers) {
    LevelRewards rewards;
    rewards.offer(4);
    rewards.offer(5);
    rewards.setPaid({4, 7});
    EXPECT_EQ(rewards.nextOffered(), 5);
    EXPECT_TRUE(rewards.isPaid(7));
    EXPECT_FALSE(rewards.isPaid(5));
    rewards.clearOffers();
    EXPECT_EQ(rewards.nextOffered(), 0);
}

// "useractivityinfo" carries the paid levels as a list; what is no level of
// the rewards is dropped, what is no list leaves the record.
TEST(LevelRewards, PaidLevelsComeWithTheActivityMessage) {
    LevelRewards& rewards = fort::ActivityMgr::getSingleton().m_levelRewards;
    rewards.setPaid({9});
    const auto receive = [](const Json::Value& levels) {
        Json::Value message;
        message["cid"] = "useractivityinfo";
        if (!levels.isNull()) {
            message["paidlevels"] = levels;
        }
        fort::LogicInfo::getSingleton().onProc(message);
    };
    receive(Json::Value());
    EXPECT_EQ(rewards.paid(), (std::set<int>{9}));

    Json::Value levels(Json::arrayValue);
    for (const Json::Value& entry : {Json::Value(2), Json::Value(3), Json::Value(0), Json::Value(51),
                                     Json::Value("4"), Json::Value(2)}) {
        levels.append(entry);
    }
    testing_support::LogCapture log;
    receive(levels);
    EXPECT_EQ(rewards.paid(), (std::set<int>{2, 3}));
    EXPECT_TRUE(log.contains("paid level"));

    receive(Json::Value("2,3,4"));
    EXPECT_EQ(rewards.paid(), (std::set<int>{2, 3}));
    EXPECT_TRUE(log.contains("no list"));
    rewards.setPaid({});
}

}  // namespace
