/*
 * Checks how a fight result is packed into a fixed block of bytes and read back. One test reads
 * the block word by word against hand-placed numbers, so a shifted field shows even if writing and
 * reading shift together. The others go through toBytes and fromBytes and look at the limits:
 * names that fill their field, names cut to fit, and more soldier kinds than there is room for.
 */
#include "fort/battle/FightScoreInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using fort::FightScoreInfo;

// Puts four bytes together with the lowest first, whatever the byte order of the host. The sum is
// built unsigned and converted last, so a negative field such as the cup of -18 comes back with
// its sign.
std::int32_t wordAt(const FightScoreInfo::Bytes& bytes, int word) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(word * 4 + i)]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

FightScoreInfo sample() {
    FightScoreInfo score;
    score.ratio = 0.5f;
    score.destroyed = 3;
    score.total = 6;
    score.gold = 1200;
    score.oil = 800;
    score.cup = -18;
    score.attacker = {10001, "攻方", 5000, 4000, 7, 1234, 300};
    score.defender = {10002, "守方", 900, 800, 6, 999, 250};
    score.setKinds({{30101, 1}, {10101, 20}});
    return score;
}

// A name takes 32 bytes, or eight words: the attacker's id is word 7, the name fills 8 to 15 and
// the next field is word 16. The kinds start at word 36 with two words each, id before count.
TEST(FightScoreInfoTest, TheWordsStandWhereTheServerReadsThem) {
    const FightScoreInfo::Bytes bytes = sample().toBytes();
    float ratio = 0;
    std::memcpy(&ratio, bytes.data(), 4);
    EXPECT_EQ(ratio, 0.5f);
    const struct {
        int word;
        std::int32_t value;
    } words[] = {{1, 3},     {2, 6},     {3, 1200},  {4, 800},   {5, -18}, {6, 0},   {7, 10001}, {16, 5000},
                 {17, 4000}, {18, 7},    {19, 1234}, {20, 300},  {21, 10002}, {30, 900}, {31, 800}, {32, 6},
                 {33, 999},  {34, 250},  {35, 2},    {36, 30101}, {37, 1},  {38, 10101}, {39, 20}, {40, 0},
                 {67, 0}};
    for (const auto& w : words) {
        EXPECT_EQ(wordAt(bytes, w.word), w.value) << "word " << w.word;
    }
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8 * 4])), "攻方");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[22 * 4])), "守方");
}

TEST(FightScoreInfoTest, AResultReadsBackAsItWasWritten) {
    const FightScoreInfo score = sample();
    const FightScoreInfo copy = FightScoreInfo::fromBytes(score.toBytes());
    EXPECT_EQ(copy.toBytes(), score.toBytes());
    EXPECT_EQ(copy.attacker.name, "攻方");
    EXPECT_EQ(copy.kinds[1], (fort::FightSoldierInfo{10101, 20}));
}

// The 32 filled bytes leave no zero in the field, so the reader has to stop at the field's length.
TEST(FightScoreInfoTest, ANameWithoutItsTerminatorStopsAtItsField) {
    FightScoreInfo::Bytes bytes{};
    std::memset(&bytes[8 * 4], 'a', 32);
    std::memset(&bytes[22 * 4], 'b', 32);
    const FightScoreInfo score = FightScoreInfo::fromBytes(bytes);
    EXPECT_EQ(score.attacker.name, std::string(32, 'a'));
    EXPECT_EQ(score.defender.name, std::string(32, 'b'));
}

// A stored name has 31 bytes at most, which leaves one of the 32 for the terminator. The last case
// uses them up: 1 + 10 * 3 = 31.
TEST(FightScoreInfoTest, LongNamesAreCutAtACharacterBoundary) {
    const struct {
        std::string name;
        std::string stored;
    } cases[] = {
        {std::string(31, 'x'), std::string(31, 'x')},
        {std::string(40, 'x'), std::string(31, 'x')},
        // Ten three-byte characters fill 30 bytes; the eleventh does not fit.
        {"一二三四五六七八九十百", "一二三四五六七八九十"},
        {"x一二三四五六七八九十百", "x一二三四五六七八九十"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fort::fitFightName(c.name), c.stored) << c.name;
        FightScoreInfo score;
        score.attacker.name = c.name;
        EXPECT_EQ(FightScoreInfo::fromBytes(score.toBytes()).attacker.name, c.stored);
    }
}

TEST(FightScoreInfoTest, OnlySixteenKindsFit) {
    std::vector<fort::FightSoldierInfo> used;
    for (int i = 1; i <= 17; ++i) {
        used.push_back({10000 + i * 100 + 1, i});
    }
    FightScoreInfo score;
    score.setKinds(used);
    EXPECT_EQ(score.kindCount, 16);
    EXPECT_EQ(score.kinds[15], used[15]);
    EXPECT_EQ(wordAt(score.toBytes(), 35), 16);
    // The sixteenth kind's count is word 36 + 15 * 2 + 1 = 67; the seventeenth kind is dropped.
    EXPECT_EQ(wordAt(score.toBytes(), 67), 16);
}

}  // namespace
