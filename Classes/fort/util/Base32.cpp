/*
 * Converts bytes to Base32 text and back by passing bits through a small buffer: eight in and five
 * out when encoding, the reverse when decoding. The string and vector forms size their storage
 * with the two length functions and then call the pointer forms, so those lengths must match what
 * the loops write.
 */
#include "fort/util/Base32.h"

#include <cstring>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// The 5-bit value of a character, or -1 for one that is skipped.
int valueOf(char c) {
    if (c >= 'a' && c <= 'z') {
        return c - 'a';
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= '2' && c <= '7') {
        return c - '2' + 26;
    }
    return -1;
}

}  // namespace

std::size_t EncodeLengthBase32(std::size_t n) {
    // floor(8n / 5) without the overflow of 8n.
    const std::size_t whole = n / 5 * 8 + n % 5 * 8 / 5;
    // One byte needs 1 + 1 characters and the zero, 3 in all.
    return whole + (n % 5 != 0 ? 1 : 0) + 1;
}

std::size_t DecodeLengthBase32(std::size_t n) {
    return n / 8 * 5 + n % 8 * 5 / 8;
}

char* EncodeBase32(const std::uint8_t* data, std::size_t n, char* out) {
    char* next = out;
    unsigned buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // At most 4 old bits plus 8 new ones are in use, so 16 are enough.
        buffer = (buffer << 8 | data[i]) & 0xFFFFu;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            *next++ = kAlphabet[(buffer >> bits) & 31u];
        }
    }
    if (bits > 0) {
        *next++ = kAlphabet[(buffer << (5 - bits)) & 31u];
    }
    *next = '\0';
    return out;
}

void DecodeBase32(const char* text, std::size_t n, std::uint8_t* out) {
    const std::size_t capacity = DecodeLengthBase32(n);
    if (capacity > 0) {
        // Needed even for null text, and because the loop below combines bits into the bytes with
        // |=.
        std::memset(out, 0, capacity);
    }
    if (!text) {
        return;
    }
    std::size_t written = 0;
    unsigned buffer = 0;
    int bits = 0;
    for (const char* c = text; *c != '\0' && written < capacity; ++c) {
        const int value = valueOf(*c);
        if (value < 0) {
            continue;
        }
        buffer = (buffer << 5 | static_cast<unsigned>(value)) & 0xFFFFu;
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out[written++] |= static_cast<std::uint8_t>(buffer >> bits);
        }
    }
}

std::string EncodeBase32(const std::vector<std::uint8_t>& data) {
    std::string text(EncodeLengthBase32(data.size()), '\0');
    EncodeBase32(data.data(), data.size(), &text[0]);
    // Drops the terminating zero, which the string keeps by itself.
    text.pop_back();
    return text;
}

std::vector<std::uint8_t> DecodeBase32(const std::string& text) {
    std::size_t valid = 0;
    for (const char* c = text.c_str(); *c != '\0'; ++c) {
        valid += valueOf(*c) >= 0 ? 1 : 0;
    }
    std::vector<std::uint8_t> data(DecodeLengthBase32(text.size()));
    DecodeBase32(text.c_str(), text.size(), data.data());
    // Skipped characters counted toward the first size: "MZ-XW" reserves 3 bytes but its 4 valid
    // characters hold 2.
    data.resize(DecodeLengthBase32(valid));
    return data;
}
