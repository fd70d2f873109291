/*
 * Translates text to and from percent escapes, one byte at a time. Both directions use fixed ASCII
 * ranges rather than the C library's character classes, so the locale has no influence. The
 * decoder is not an exact inverse of the encoder, because keepsEscape holds some escapes back.
 */
#include "fort/util/UrlCodec.h"

#include <cstring>

namespace fort {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

bool isAsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Bytes whose escapes the decoder leaves in the text.
bool keepsEscape(unsigned char c) {
    // strchr also matches the terminating zero of its list, so byte 0 is ruled out first.
    return c != '\0' && (isAsciiAlnum(c) || std::strchr("@!$&'()*+,-./:;=?_", c) != nullptr);
}

}  // namespace

std::string UrlEncode(const std::string& text) {
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so that bytes above 127 give table indexes from 0 to 15: 0xE9 becomes "%E9".
        const unsigned char byte = static_cast<unsigned char>(c);
        if (isAsciiAlnum(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 15];
        }
    }
    return encoded;
}

std::string UrlDecode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            decoded += ' ';
            continue;
        }
        const bool escape = c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0;
        if (escape) {
            const int value = hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]);
            // Example: "%20" becomes a space and skips its two digits, while "%2F" stays as three
            // characters.
            if (!keepsEscape(static_cast<unsigned char>(value))) {
                decoded += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        // The digits of a kept escape follow as ordinary characters.
        decoded += c;
    }
    return decoded;
}

}  // namespace fort
