/*
 * Checks the Base32 encoder and decoder against known texts, and against the length functions from
 * which callers size their buffers. The pointer forms write straight into such buffers, so the
 * lengths are pinned first and the later tests build on them. The string and vector forms are held
 * to the same alphabet and must give random data back unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fort/util/Base32.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(Base32, Lengths) {
    // Eight bits a byte, cut into characters of five bits and rounded up, plus one for the
    // terminator: 4 bytes are 32 bits, so 7 characters and a size of 8.
    const std::pair<std::size_t, std::size_t> encode[] = {{0, 1}, {1, 3}, {4, 8}, {5, 9}, {6, 11}, {272, 437}};
    for (const auto& [bytes, size] : encode) {
        EXPECT_EQ(EncodeLengthBase32(bytes), size) << bytes;
    }
    // Rounded down here, as leftover bits make no byte: 7 characters are 35 bits, so 4 bytes.
    // Counting the terminator as a character can add a byte: 437 gives 273, though 272 bytes were
    // encoded.
    const std::pair<std::size_t, std::size_t> decode[] = {{0, 0}, {1, 0}, {2, 1}, {7, 4}, {8, 5}, {13, 8}, {437, 273}};
    for (const auto& [characters, bytes] : decode) {
        EXPECT_EQ(DecodeLengthBase32(characters), bytes) << characters;
    }
}

TEST(Base32, EncodesWithoutPadding) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "MY"},           {"fo", "MZXQ"},        {"foo", "MZXW6"},
        {"foob", "MZXW6YQ"}, {"fooba", "MZXW6YTB"}, {"foobar", "MZXW6YTBOI"}, {"abc", "MFRGG"},
    };
    for (const auto& [plain, text] : cases) {
        const std::vector<std::uint8_t> data = bytesOf(plain);
        // Filled with X so that the zero found at the end must have been written by the encoder.
        std::vector<char> out(EncodeLengthBase32(data.size()), 'X');
        EXPECT_EQ(EncodeBase32(data.data(), data.size(), out.data()), out.data());
        EXPECT_EQ(std::string(out.data()), text) << plain;
        EXPECT_EQ(out.back(), '\0');  // the computed size holds text and terminator exactly
    }
}

TEST(Base32, DecodeSkipsForeignCharactersAndIgnoresCase) {
    // The result's size follows the valid characters, not the text's length: "MFR-GG=" has five,
    // 25 bits, so three bytes. A lone "M" holds five bits and gives nothing; 0, 1, 8 and 9 are
    // outside the alphabet.
    const std::pair<const char*, const char*> cases[] = {
        {"mfrgg", "abc"},      {"MFR-GG=", "abc"},       {"MZXW6YTBOI======", "foobar"},
        {"MZ XW\r\n6", "foo"}, {"0189", ""},             {"MY", "f"},
        {"M", ""},             {"mZxW6yTbOi", "foobar"},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(DecodeBase32(std::string(text)), bytesOf(plain)) << text;
    }
}

TEST(Base32, DecodeWritesOnlyTheComputedPrefix) {
    // The caller sizes the buffer from its count; a text with more valid
    // characters than that count must not write past it.
    std::vector<std::uint8_t> out(8, 0xEE);
    DecodeBase32("MZXW6YTBOI", 4, out.data());  // room for DecodeLengthBase32(4) = 2 bytes
    EXPECT_EQ(out, (std::vector<std::uint8_t>{'f', 'o', 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));

    std::fill(out.begin(), out.end(), 0xEE);
    DecodeBase32("MY", 8, out.data());  // fewer valid characters: the rest of the prefix stays zero
    EXPECT_EQ(out, (std::vector<std::uint8_t>{'f', 0, 0, 0, 0, 0xEE, 0xEE, 0xEE}));

    // Null text still clears the prefix: the buffer is not refilled before this call, so the 'f'
    // of the previous one has to vanish.
    DecodeBase32(nullptr, 8, out.data());
    EXPECT_EQ(out, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0xEE, 0xEE, 0xEE}));
}

TEST(Base32, RoundTrip) {
    // The fixed seed repeats the same data on every run, and the sizes 0 to 63 cover every
    // remainder of the five-byte group.
    std::mt19937 random(7);
    for (std::size_t size = 0; size < 64; ++size) {
        std::vector<std::uint8_t> data(size);
        for (auto& byte : data) {
            byte = static_cast<std::uint8_t>(random());
        }
        const std::string text = EncodeBase32(data);
        EXPECT_EQ(text.size(), EncodeLengthBase32(size) - 1);
        EXPECT_EQ(DecodeBase32(text), data) << size;
    }
}

}  // namespace
