/*
 * Converts bytes to Base64 text and back, working in groups of three bytes and four characters.
 * The encoder packs each full group into 24 bits, cuts that into four 6-bit alphabet indexes and
 * pads what is left over. The decoder turns characters back into 6-bit values through valueOf and
 * joins their bits again, with the number of characters present and the "=" signs deciding how
 * many bytes a group yields.
 */
#include "fort/util/Base64.h"

#include <algorithm>

namespace fort {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kLineLength = 76;

unsigned valueOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<unsigned>(c - 'A');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<unsigned>(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0' + 52);
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return 0;
}

}  // namespace

std::string base64Encode(const std::uint8_t* data, std::size_t n) {
    std::string text;
    text.reserve((n + 2) / 3 * 4 + (n / 57 + 1) * 2);
    std::size_t line = 0;
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        // Example: "Man" is 77, 97, 110, which splits into the indexes 19, 22, 5, 46 and gives
        // "TWFu".
        const unsigned group = static_cast<unsigned>(data[i]) << 16 | static_cast<unsigned>(data[i + 1]) << 8 | data[i + 2];
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += kAlphabet[group >> 6 & 63];
        text += kAlphabet[group & 63];
        line += 4;
        // 76 characters are 19 groups, or 57 bytes, which is where the 57 in the reserve above
        // comes from.
        if (line >= kLineLength) {
            text += "\r\n";
            line = 0;
        }
    }
    const std::size_t rest = n - i;
    if (rest > 0) {
        const unsigned second = rest == 2 ? data[i + 1] : 0;
        const unsigned group = static_cast<unsigned>(data[i]) << 16 | second << 8;
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += rest == 2 ? kAlphabet[group >> 6 & 63] : '=';
        text += '=';
    }
    return text;
}

std::string base64Decode(const std::string& text, std::size_t count, std::size_t& produced) {
    const std::size_t end = std::min(count, text.size());
    std::string bytes;
    bytes.reserve(end / 4 * 3 + 3);
    const auto emit = [&](unsigned value) {
        bytes += static_cast<char>(value & 0xFFu);
        ++produced;
    };
    std::size_t i = 0;
    while (i < end) {
        if (text[i] == '\r' || text[i] == '\n') {
            ++i;
            continue;
        }
        const std::size_t available = std::min<std::size_t>(4, end - i);
        // Characters missing at the end count as "=", so a last group of two characters gives one
        // byte and one of three gives two.
        const char c2 = available > 2 ? text[i + 2] : '=';
        const char c3 = available > 3 ? text[i + 3] : '=';
        const unsigned v0 = valueOf(text[i]);
        const unsigned v1 = available > 1 ? valueOf(text[i + 1]) : 0;
        const unsigned v2 = valueOf(c2);
        const unsigned v3 = valueOf(c3);
        if (available > 1) {
            emit(v0 << 2 | v1 >> 4);
        }
        if (c2 != '=') {
            // Example: "TWE=" has the values 19, 22, 4; this gives 353, which emit masks to 97,
            // the letter "a".
            emit(v1 << 4 | v2 >> 2);
        }
        if (c2 != '=' && c3 != '=') {
            emit(v2 << 6 | v3);
        }
        i += available;
    }
    return bytes;
}

}  // namespace fort
