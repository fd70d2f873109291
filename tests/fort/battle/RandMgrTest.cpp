#include "fort/battle/RandMgr.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <climits>
#include <vector>

#include "support/LogCapture.h"

namespace {

Json::Value userrand(int cursor, const std::vector<int>& entries, int max) {
    Json::Value message(Json::objectValue);
    message["cid"] = "userrand";
    message["randcur"] = cursor;
    message["max"] = max;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        message["rand" + std::to_string(i)] = entries[i];
    }
    return message;
}

Json::Value userrand(int cursor, const std::vector<int>& entries) {
    return userrand(cursor, entries, static_cast<int>(entries.size()));
}

TEST(RandMgrTest, TheBattleSequenceStartsAgainAtEveryFight) {
    fort::RandMgr rand;
    rand.initRandWar();
    EXPECT_EQ(rand.randWar(10000), 3231);
    EXPECT_EQ(rand.randWar(10000), 3252);
    EXPECT_EQ(rand.randWar(10000), 3273);
    rand.initRandWar();
    EXPECT_EQ(rand.randWar(100), 31);
    // The k-th draw is (1403210 + 21 k) mod n, whatever n the draws before used.
    for (int k = 2; k <= 1000; ++k) {
        ASSERT_EQ(rand.randWar(977), (1403210 + 21 * k) % 977) << k;
    }
}

TEST(RandMgrTest, TheBattleSequenceWrapsPastTheLargestNumber) {
    // As two's-complement wrapping gives it, without a signed overflow.
    EXPECT_EQ(fort::RandMgr::nextWarNumber(INT_MAX - 10, 21), INT_MIN + 10);
    EXPECT_EQ(fort::RandMgr::nextWarNumber(-1, 21), 20);
    EXPECT_EQ(fort::RandMgr::nextWarNumber(1403210, 21), 1403231);
}

TEST(RandMgrTest, DrawsWithoutADivisorGiveZero) {
    fort::RandMgr rand;
    rand.initRandWar();
    EXPECT_EQ(rand.randWar(0), 0);
    EXPECT_EQ(rand.randWar(-1), 0);
    // The sequence still moved on: this is its third number.
    EXPECT_EQ(rand.randWar(10000), 3273);
}

TEST(RandMgrTest, TheTableIsReadInTurnAndWraps) {
    fort::RandMgr rand;
    rand.init(userrand(2, {10, 11, 12, 13, 14}));
    EXPECT_EQ(rand.table(), (std::vector<std::int32_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(rand.randTable(100), 13);
    EXPECT_EQ(rand.randTable(100), 14);
    EXPECT_EQ(rand.randTable(100), 10);  // the cursor was at 4: wraps to 0
    EXPECT_EQ(rand.randTable(5), 1);

    rand.init(userrand(-7, {10, 11, 12, 13, 14}));
    EXPECT_EQ(rand.randTable(100), 10);

    // A negative entry gives a remainder of 0 or below.
    rand.init(userrand(-1, {-17}));
    EXPECT_EQ(rand.randTable(5), -2);
}

TEST(RandMgrTest, AnEmptyTableKeepsItsCursorAndDrawsZero) {
    fort::RandMgr rand;
    rand.init(userrand(3, {}));
    EXPECT_TRUE(rand.table().empty());
    EXPECT_EQ(rand.cursor(), 3);
    EXPECT_EQ(rand.randTable(10), 0);
}

TEST(RandMgrTest, ACountTheMessageCannotHoldIsRefused) {
    fort::RandMgr rand;
    rand.init(userrand(0, {1, 2, 3}));
    for (const int max : {-1, INT_MAX}) {
        SCOPED_TRACE(max);
        testing_support::LogCapture log;
        rand.init(userrand(9, {7}, max));
        EXPECT_EQ(rand.table(), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_EQ(rand.cursor(), 0);
        EXPECT_TRUE(log.contains("userrand refused"));
    }
    // Entries the message leaves out within its size read as 0.
    rand.init(userrand(0, {5}, 3));
    EXPECT_EQ(rand.table(), (std::vector<std::int32_t>{5, 0, 0}));
}

}  // namespace
