/*
 * Checks how a recorded fight is played again. The first test turns single records into commands;
 * the others fill a FightLog, start a ReplayCursor on it and draw commands against a clock. A
 * cursor has to be started on a log before it is drawn from, and it gives out a command only once
 * the clock has reached its time. The last test covers logs that no real battle could have left.
 */
#include "fort/battle/ReplayCursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "fort/battle/FightLog.h"
#include "support/LogCapture.h"

namespace {

using fort::FightCommand;
using fort::FightRecord;
using fort::ReplayCursor;
using Kind = FightCommand::Kind;

TEST(FightCommandTest, CodesReadAsTheirEvents) {
    // Up to six digits, a special code is a kind times 100000 plus an index: 200008 is a killed
    // defender with index 8. The target codes have seven digits, with two groups of three behind
    // the first: 7004005 gives first 4 and last 5.
    const struct {
        FightRecord record;
        Kind kind;
        int unitId, index, first, last;
    } cases[] = {
        {{0, 3, 4, 10101}, Kind::kDeploy, 10101, 0, 0, 0},
        {{0, 3, 4, 99999}, Kind::kDeploy, 99999, 0, 0, 0},
        {{0, 0, 0, 100007}, Kind::kDestroyBuilding, 0, 7, 0, 0},
        {{0, 0, 0, 200008}, Kind::kKillDefender, 0, 8, 0, 0},
        {{0, 0, 0, 399999}, Kind::kKillAttacker, 0, 99999, 0, 0},
        {{0, 0, 0, 400001}, Kind::kOutBuilding, 0, 1, 0, 0},
        {{0, 5, 0, 500002}, Kind::kAttackerSkill, 0, 2, 0, 0},
        {{0, 5, 0, 600003}, Kind::kDefenderSkill, 0, 3, 0, 0},
        {{0, 5, 6, 700004}, Kind::kFlip, 0, 4, 0, 0},
        {{0, 1, 9, 7004005}, Kind::kAttackerTarget, 0, 0, 4, 5},
        {{0, 3, 0, 8007007}, Kind::kDefenderTarget, 0, 0, 7, 7},
        {{0, -1, -1, -1}, Kind::kEnd, 0, 0, 0, 0},
        // Codes that name nothing.
        {{0, 0, 0, 0}, Kind::kNothing, 0, 0, 0, 0},
        {{0, 0, 0, 100000}, Kind::kNothing, 0, 0, 0, 0},        // index 0
        {{0, 0, 0, 800000}, Kind::kNothing, 0, 0, 0, 0},
        {{0, 0, 0, 7005004}, Kind::kNothing, 0, 0, 0, 0},       // first after last
        {{0, 0, 0, 7000005}, Kind::kNothing, 0, 0, 0, 0},       // first 0
        {{0, 0, 0, 9000000}, Kind::kNothing, 0, 0, 0, 0},
        {{0, 0, 0, -7}, Kind::kNothing, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.code);
        const FightCommand command = fort::readFightCommand(c.record);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.unitId, c.unitId);
        EXPECT_EQ(command.index, c.index);
        EXPECT_EQ(command.first, c.first);
        EXPECT_EQ(command.last, c.last);
    }
}

// Draws until the cursor has nothing due at this clock, which may mean that the next command is
// still to come or that the log is over. Only finished() tells the two apart.
std::vector<int> takeAll(ReplayCursor& cursor, int clock) {
    std::vector<int> codes;
    while (const auto command = cursor.next(clock)) {
        codes.push_back(static_cast<int>(command->kind));
    }
    return codes;
}

TEST(ReplayCursorTest, CommandsComeInLogOrderWhenTheirTimeIsReached) {
    fort::FightLog log;
    log.setSnapshots({{20101, 40, 40, 2}});
    log.addCommand({0, 3, 4, 10101});
    log.addCommand({16, 0, 0, 100001});
    log.addCommand({16, 5, 0, 500001});
    log.addCommand({8, 0, 0, 300001});  // out of order: due at once after the one before
    log.addCommand({48, -1, -1, -1});
    log.addCommand({64, 3, 4, 10101});  // after the end: not played
    ReplayCursor cursor;
    cursor.start(log);
    // The log holds one snapshot, and the cursor stands at 1 before a command is drawn.
    EXPECT_EQ(cursor.position(), 1);
    EXPECT_EQ(takeAll(cursor, 0), (std::vector<int>{static_cast<int>(Kind::kDeploy)}));
    EXPECT_TRUE(takeAll(cursor, 15).empty());
    // The two commands of time 16 and the one stamped 8 that follows them.
    EXPECT_EQ(takeAll(cursor, 16).size(), 3u);
    EXPECT_FALSE(cursor.finished());
    // The end command is given out itself and then closes the replay, so the deploy at 64 stays
    // unplayed although the clock is far past it.
    EXPECT_EQ(takeAll(cursor, 1000), (std::vector<int>{static_cast<int>(Kind::kEnd)}));
    EXPECT_TRUE(cursor.finished());
    EXPECT_FALSE(cursor.next(1000000));
}

TEST(ReplayCursorTest, AnEmptyLogIsPlayedOutAtOnce) {
    fort::FightLog log;
    log.setSnapshots({{20101, 40, 40, 2}});
    ReplayCursor cursor;
    cursor.start(log);
    EXPECT_TRUE(cursor.finished());
}

TEST(ReplayCursorTest, AnUnsoundLogPlaysUpToWhereItStopsBeingABattle) {
    testing_support::LogCapture log;
    fort::FightLog late;
    late.addCommand({1000, 1, 1, 10101});
    late.addCommand({ReplayCursor::kLongestBattleMs + 1, 1, 1, 10101});
    late.addCommand({1000, 1, 1, 10101});
    ReplayCursor cursor;
    cursor.start(late);
    // The second command lies one millisecond over the limit and ends the replay there. The third
    // would be due at 1000, but it stands behind the bad one and is not reached.
    EXPECT_EQ(takeAll(cursor, 2000).size(), 1u);
    EXPECT_TRUE(cursor.finished());
    EXPECT_TRUE(log.contains("later than any battle lasts"));

    fort::FightLog crowded;
    for (int i = 0; i < 1200; ++i) {
        crowded.addCommand({0, 1, 1, 10101});
    }
    // The same cursor is used again after it had finished: start has to clear that state, or no
    // deploy would come out.
    cursor.start(crowded);
    EXPECT_EQ(takeAll(cursor, 0).size(), static_cast<std::size_t>(ReplayCursor::kMostDeploys));
    EXPECT_TRUE(cursor.finished());
    EXPECT_TRUE(log.contains("more than 999 deploys"));
}

}  // namespace
