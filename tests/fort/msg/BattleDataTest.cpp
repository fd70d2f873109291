/*
 * Feeds encoded battle texts to the decoders and checks the bytes, or the reason for refusal, that
 * come back. Input is built in the reverse of the decoding order: counting makes the plain bytes,
 * deflated packs them as a zlib stream, and textOf turns that stream into Base32 text. Refusals
 * are told apart by the wording of the reason, so a change to that wording in the decoders fails
 * these tests.
 */
#include "fort/msg/BattleData.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "fort/util/Base32.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// compressBound gives a worst-case size, and compress writes the real one back to length. Without
// the resize the unused tail would be encoded too.
Bytes deflated(const Bytes& data) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    Bytes out(length);
    compress(out.data(), &length, data.data(), static_cast<uLong>(data.size()));
    out.resize(length);
    return out;
}

std::string textOf(const Bytes& data) {
    return EncodeBase32(deflated(data));
}

// The step of 7 wraps at 256 (index 36 gives 253, index 37 gives 4) and the pattern repeats only
// after 256 bytes, so slightly shifted data does not compare equal.
Bytes counting(std::size_t size) {
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return data;
}

TEST(BattleDataTest, AResultTextGivesItsBytes) {
    const Bytes result = counting(fort::kBattleResultBytes);
    std::string reason;
    const auto decoded = fort::decodeBattleResult(textOf(result), reason);
    ASSERT_TRUE(decoded) << reason;
    EXPECT_TRUE(std::equal(decoded->begin(), decoded->end(), result.begin()));
}

TEST(BattleDataTest, ResultTextsThatCannotBeAResultAreRefused) {
    // A stream of zeros compresses far below the text limit but inflates past 544 bytes.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"longer than 870 characters", std::string(871, 'A'), "more than a result takes"},
        {"no zlib stream", "MFRGGZDFMZTWQ2LK", "not a zlib stream"},
        {"empty", "", "not a zlib stream"},
        {"too short a result", textOf(counting(271)), "fewer than a result has"},
        {"too long a result", textOf(Bytes(545, 0)), "more than the buffer holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string reason;
        EXPECT_FALSE(fort::decodeBattleResult(c.text, reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
}

// The comparison runs over the decoded bytes alone; what follows them in the stream is not
// compared.
TEST(BattleDataTest, AResultOfUpTo544BytesGivesItsFirst272) {
    const Bytes longer = counting(fort::kBattleResultStreamBytes);
    std::string reason;
    const auto decoded = fort::decodeBattleResult(textOf(longer), reason);
    ASSERT_TRUE(decoded) << reason;
    EXPECT_TRUE(std::equal(decoded->begin(), decoded->end(), longer.begin()));
}

TEST(BattleDataTest, ADetailGrowsItsBufferAsFarAsTheCap) {
    const Bytes log = counting(100000);
    std::string reason;
    const auto decoded = fort::decodeReplayDetail(textOf(log), reason);
    ASSERT_TRUE(decoded) << reason;
    EXPECT_EQ(*decoded, log);

    // One byte past the cap; zeros keep the text short.
    const Bytes bomb(fort::kReplayDetailMaxBytes + 1, 0);
    EXPECT_FALSE(fort::decodeReplayDetail(textOf(bomb), reason));
    EXPECT_NE(reason.find("more than"), std::string::npos) << reason;

    EXPECT_FALSE(fort::decodeReplayDetail("NOTZLIB", reason));
    EXPECT_EQ(reason, "not a zlib stream");
}

}  // namespace
