/*
 * Walks the bytes once, taking a sequence's length from its lead byte, gathering its bits and then
 * checking the result before keeping it.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Length of the sequence a lead byte announces, 0 for a byte that cannot lead.
std::size_t sequenceLength(unsigned char lead) {
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them can lead.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::vector<char32_t> decodeUtf8(const std::string& text, std::size_t* malformed) {
    std::vector<char32_t> codes;
    std::size_t bad = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequenceLength(lead);
        // The length is checked before any continuation byte is read, so a sequence cut off by the
        // end of the text is not read past.
        if (length == 0 || i + length > text.size()) {
            ++bad;
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits. E4 B8 AD gives 4, then 0x138, then 0x4E2D.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            valid = valid && isContinuation(byte);
            code = (code << 6) | (byte & 0x3F);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        valid = valid && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            // Only the lead is skipped, so valid text behind it survives: E4 41 42 counts one bad
            // byte and still yields "AB".
            ++bad;
            ++i;
            continue;
        }
        codes.push_back(code);
        i += length;
    }
    if (malformed) {
        *malformed = bad;
    }
    return codes;
}

}  // namespace engine
