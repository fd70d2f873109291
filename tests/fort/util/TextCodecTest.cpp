/*
 * Pins the URL and Base64 codecs to exact strings, especially where they differ from the common
 * forms. URL encoding escapes more than decoding undoes, so the two are not inverses for every
 * text. Base64 output is broken into lines of 76 characters, and its decoder stops at the given
 * count or at the text's end, whichever comes first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fort/util/Base64.h"
#include "fort/util/UrlCodec.h"

namespace {

TEST(UrlEncode, EscapesAllButLettersAndDigits) {
    // Escaping works on bytes, with upper-case hex digits, so one Chinese character becomes three
    // escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"a b-c", "a%20b%2Dc"},
        {"AZaz09", "AZaz09"},
        {"-_.~+", "%2D%5F%2E%7E%2B"},
        {"中", "%E4%B8%AD"},
        {"\xff", "%FF"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(fort::UrlEncode(text), encoded) << text;
    }
}

TEST(UrlDecode, DecodesEscapesButKeepsThoseOfSafeCharacters) {
    // Escapes of letters are kept as well: %41 stays, while %E4 becomes its byte and a bare + a
    // space. The result for %00x is built with an explicit length, since a plain literal would end
    // at the zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"%41%2B%E4+x", "%41%2B\xE4 x"},
        {"abc%4", "abc%4"},        // a cut escape at the end is copied
        {"%", "%"},
        {"%zz%2", "%zz%2"},
        {"%e4%b8%ad", "中"},       // either case
        {"%20%7E%2f%40", " ~%2f%40"},  // "~" is not kept, "/" and "@" are
        {"%00x", std::string("\0x", 2)},
        {"%%41", "%%41"},
        {"a+b", "a b"},
    };
    for (const auto& [text, decoded] : cases) {
        EXPECT_EQ(fort::UrlDecode(text), decoded) << text;
    }
}

std::string bytes(std::size_t n) {
    std::string data(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        // The values wrap at 256, so longer data holds high bytes and a zero too: at index 73, 73
        // * 7 + 1 = 512.
        data[i] = static_cast<char>(i * 7 + 1);
    }
    return data;
}

std::string encode64(const std::string& data) {
    return fort::base64Encode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

TEST(Base64, EncodesWithPaddingAndLineBreaks) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="},
    };
    for (const auto& [data, text] : cases) {
        EXPECT_EQ(encode64(data), text) << data;
    }
    // 57 bytes are 19 groups of three, exactly 76 characters; the break follows a full line even
    // when no data comes after it.
    const std::string full = encode64(bytes(57));
    EXPECT_EQ(full.size(), 78u);
    EXPECT_EQ(full.substr(76), "\r\n");
    // The 58th byte opens a second line of four characters, two of them padding, and a line that
    // is not full gets no break: 78 + 4 = 82.
    const std::string over = encode64(bytes(58));
    EXPECT_EQ(over.size(), 82u);
    EXPECT_EQ(over.substr(0, 78), full);
    EXPECT_EQ(over.substr(80), "==");
}

TEST(Base64, DecodeNeverReadsPastTheEnd) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string data;
    };
    // Line breaks are skipped, but other foreign characters take a place in their group, so "!!!!"
    // gives three zero bytes. The single Y left over in "Zm9vY" carries six bits, too few for a
    // byte.
    const Case cases[] = {
        {"Zm9vYmFy", 8, "foobar"},
        {"Zg==", 4, "f"},
        {"Zm8=", 4, "fo"},
        {"Zm9v\r\nYmFy\n", 11, "foobar"},
        {"Zm9vYmFy", 4, "foo"},     // the count ends the text
        {"Zm9v", 100, "foo"},       // so does its real end
        {"Zm9vYg", 6, "foob"},      // a short last group gives the bytes it holds
        {"Zm9vY", 5, "foo"},
        {"!!!!", 4, std::string(3, '\0')},  // foreign characters count as 0
        {"", 4, ""},
    };
    for (const Case& c : cases) {
        std::size_t produced = 5;
        EXPECT_EQ(fort::base64Decode(c.text, c.count, produced), c.data) << c.text;
        EXPECT_EQ(produced, 5 + c.data.size()) << c.text;  // added to, not reset
    }
}

TEST(Base64, RoundTripAcrossLines) {
    // Steps of 7 pass through every remainder of the three-byte group, and the sizes reach 196
    // bytes, which is four lines.
    for (std::size_t size = 0; size < 200; size += 7) {
        const std::string data = bytes(size);
        const std::string text = encode64(data);
        std::size_t produced = 0;
        EXPECT_EQ(fort::base64Decode(text, text.size(), produced), data) << size;
    }
}

}  // namespace
