/*
 * Checks how a battle is recorded and turned into bytes. Building snapshots come first in one
 * array of four-int records and commands follow, so with one snapshot the first command is record
 * 1. A target change can be folded into the record before it, while other commands are appended.
 * get() writes a header of three ints and then the records, and set() rebuilds a log from such
 * bytes, limiting the counts to what the data holds.
 */
#include "fort/battle/FightLog.h"

#include <gtest/gtest.h>

#include <vector>

#include "fort/battle/FightCodes.h"

namespace {

using fort::FightLog;
using fort::FightRecord;
namespace Code = fort::FightCode;

constexpr int kBuilding = static_cast<int>(fort::FightTarget::kBuilding);
constexpr int kNone = static_cast<int>(fort::FightTarget::kNone);

// Splits each word into four bytes, lowest first, whatever the host's byte order; 1024 becomes 00
// 04 00 00. The cast to unsigned keeps sign bits out of the shifts for negative words.
std::vector<std::uint8_t> bytesOf(std::initializer_list<std::int32_t> words) {
    std::vector<std::uint8_t> bytes;
    for (const std::int32_t word : words) {
        const auto bits = static_cast<std::uint32_t>(word);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    }
    return bytes;
}

TEST(FightLogTest, TargetChangesOfNeighbouringUnitsMergeIntoOneRun) {
    FightLog log;
    log.setSnapshots({{20101, 40, 40, 2}});
    EXPECT_TRUE(log.addTargetChange(100, Code::kAttackerTarget, 4, kBuilding, 9));
    EXPECT_TRUE(log.addTargetChange(200, Code::kAttackerTarget, 5, kBuilding, 9));
    ASSERT_EQ(log.commandCount(), 1);
    // The code holds base + first unit * 1000 + last unit: 7004004 becomes 7004005 when unit 5
    // joins. The time stays that of the first change.
    EXPECT_EQ(log.record(1), (FightRecord{100, kBuilding, 9, 7000000 + 4 * 1000 + 5}));

    // One below the run's first unit extends it downwards.
    log.addTargetChange(300, Code::kAttackerTarget, 3, kBuilding, 9);
    EXPECT_EQ(log.record(1), (FightRecord{100, kBuilding, 9, 7000000 + 3 * 1000 + 5}));

    // A unit that does not neighbour the run, another target or the other side: new runs.
    log.addTargetChange(400, Code::kAttackerTarget, 7, kBuilding, 9);
    // Unit 8 does neighbour 7, but its target is 10; unit 9 then shares target 10 but is on the
    // other side.
    log.addTargetChange(500, Code::kAttackerTarget, 8, kBuilding, 10);
    log.addTargetChange(600, Code::kDefenderTarget, 9, kBuilding, 10);
    ASSERT_EQ(log.commandCount(), 4);
    EXPECT_EQ(log.record(2), (FightRecord{400, kBuilding, 9, 7000000 + 7 * 1001}));
    EXPECT_EQ(log.record(3), (FightRecord{500, kBuilding, 10, 7000000 + 8 * 1001}));
    EXPECT_EQ(log.record(4), (FightRecord{600, kBuilding, 10, 8000000 + 9 * 1001}));
}

TEST(FightLogTest, OnlyTheLastRecordIsExtended) {
    FightLog log;
    log.addTargetChange(0, Code::kAttackerTarget, 1, kNone, 0);
    log.addCommand({10, 0, 0, Code::kDestroyBuilding + 3});
    // Unit 2 would extend unit 1's run, but the destruction in between closed it.
    log.addTargetChange(20, Code::kAttackerTarget, 2, kNone, 0);
    EXPECT_EQ(log.commandCount(), 3);
    EXPECT_EQ(log.record(2).code, 7000000 + 2 * 1001);
}

TEST(FightLogTest, UnitIndexesTheCodeCannotHoldAreNotRecorded) {
    FightLog log;
    EXPECT_TRUE(log.addTargetChange(0, Code::kAttackerTarget, 999, kNone, 0));
    // Each unit has three digits: 1000 would give 7000000 + 1000 * 1001 = 8001000, which falls
    // among the defender codes.
    EXPECT_FALSE(log.addTargetChange(0, Code::kAttackerTarget, 1000, kNone, 0));
    EXPECT_FALSE(log.addTargetChange(0, Code::kAttackerTarget, -1, kNone, 0));
    EXPECT_EQ(log.commandCount(), 1);
    EXPECT_EQ(log.record(0).code, 7000000 + 999 * 1001);
}

TEST(FightLogTest, TheArrayGrowsInStepsOf1024) {
    FightLog log;
    std::vector<FightRecord> snapshots(40, FightRecord{20101, 1, 2, 2});
    log.setSnapshots(snapshots);
    for (int i = 0; i < 1000; ++i) {
        log.addCommand({i, 0, 0, Code::kDestroyBuilding + 1});
        // Snapshots count too, so 984 commands fill the array; being exactly full must not make it
        // grow yet.
        if (log.recordCount() == 1024) {
            EXPECT_EQ(log.capacity(), 1024);
        }
    }
    EXPECT_EQ(log.capacity(), 2048);
    // 12 header bytes + 1040 records * 16 bytes; spare capacity is not written.
    EXPECT_EQ(log.size(), 16652u);
    EXPECT_EQ(log.get().size(), 16652u);
}

TEST(FightLogTest, ALogReadsBackAsItWasWritten) {
    FightLog log;
    log.setSnapshots({{20101, 40, 41, 2}, {10301, 3, 4, 1}});
    log.addCommand({16, 5, 6, 10101});
    log.addCommand({32, -1, -1, Code::kEnd});
    const std::vector<std::uint8_t> bytes = log.get();
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 12), bytesOf({2, 2, 1024}));

    FightLog copy;
    ASSERT_TRUE(copy.set(bytes.data(), bytes.size()));
    EXPECT_EQ(copy.buildingCount(), 2);
    EXPECT_EQ(copy.commandCount(), 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(copy.record(i), log.record(i)) << i;
    }
    EXPECT_EQ(copy.get(), bytes);
}

TEST(FightLogTest, SetTakesWholeRecordsAndNeverReadsPastTheData) {
    // The data must be 12 header bytes plus whole records of 16: 28 fits, 27 and 29 do not.
    // Buildings are served first: counts of 5 and 100 over one record give 1 building and 0
    // commands. Negative counts become 0.
    const struct {
        const char* what;
        std::vector<std::uint8_t> data;
        bool accepted;
        int buildings;
        int commands;
    } cases[] = {
        {"one record", bytesOf({0, 1, 1024, 16, 1, 2, 10101}), true, 0, 1},
        {"27 bytes", std::vector<std::uint8_t>(27, 0), false, 0, 0},
        {"29 bytes", std::vector<std::uint8_t>(29, 0), false, 0, 0},
        {"shorter than a header", std::vector<std::uint8_t>(8, 0), false, 0, 0},
        {"counts beyond the data", bytesOf({5, 100, 0, 16, 1, 2, 10101}), true, 1, 0},
        {"commands beyond the data", bytesOf({1, 100, 0, 20101, 1, 2, 2, 16, 1, 2, 10101}), true, 1, 1},
        {"negative counts", bytesOf({-3, -1, 0, 16, 1, 2, 10101}), true, 0, 0},
        {"fewer counted than present", bytesOf({0, 1, 0, 16, 1, 2, 10101, 32, 1, 2, 10101}), true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FightLog log;
        // Filled beforehand so that a refused set can be seen to leave the log alone, and an
        // accepted one to replace it.
        log.setSnapshots({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
        const bool accepted = log.set(c.data.data(), c.data.size());
        EXPECT_EQ(accepted, c.accepted);
        if (accepted) {
            EXPECT_EQ(log.buildingCount(), c.buildings);
            EXPECT_EQ(log.commandCount(), c.commands);
        } else {
            EXPECT_EQ(log.buildingCount(), 3);  // unchanged
        }
    }
}

TEST(FightLogTest, ALargeLogGetsTheCapacityItNeeds) {
    std::vector<std::int32_t> words = {0, 3000, 0};
    for (int i = 0; i < 3000; ++i) {
        words.insert(words.end(), {i, 0, 0, Code::kDestroyBuilding + 1});
    }
    std::vector<std::uint8_t> bytes;
    for (const std::int32_t word : words) {
        const auto more = bytesOf({word});
        bytes.insert(bytes.end(), more.begin(), more.end());
    }
    FightLog log;
    ASSERT_TRUE(log.set(bytes.data(), bytes.size()));
    // 3000 rounded up to a multiple of 1024; the header's third word is 0 here, so the capacity
    // does not come from it.
    EXPECT_EQ(log.capacity(), 3072);
    EXPECT_EQ(log.record(2999).time, 2999);
    // Within the capacity but past the count, so it reads as an empty record.
    EXPECT_EQ(log.record(3000), FightRecord{});
}

}  // namespace
