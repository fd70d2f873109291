/*
 * Measures and cuts UTF-8 text by whole characters. utf8SequenceLength checks one sequence, and
 * the other functions step through the text with it, passing over one byte where it returns 0.
 * Cutting works on sanitized text, where each step is at least 1 and the loops therefore end.
 */
#include "engine/gui/Utf8Text.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// The lead byte gives the length and the least value allowed for it; each further byte adds six
// bits. E2 82 AC starts with 2, becomes 0x82 and then 0x20AC, length 3. C0 80 gives 0, below 0x80,
// and is refused as overlong.
std::size_t utf8SequenceLength(const std::string& text, std::size_t pos) {
    if (pos >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // Keeps the loop below inside the text; pos is below the size here, so the subtraction cannot
    // wrap.
    if (text.size() - pos < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(byte)) {
            return 0;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    return length;
}

std::string utf8Sanitized(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8SequenceLength(text, pos);
        if (length == 0) {
            // Skips just one byte, so a character right after a broken lead byte survives: E2 41
            // leaves "A".
            ++pos;
            continue;
        }
        out.append(text, pos, length);
        pos += length;
    }
    return out;
}

std::size_t utf8Length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8SequenceLength(text, pos);
        count += length == 0 ? 0 : 1;
        pos += length == 0 ? 1 : length;
    }
    return count;
}

std::string utf8Prefix(const std::string& text, std::size_t maxChars) {
    const std::string clean = utf8Sanitized(text);
    std::size_t pos = 0;
    for (std::size_t count = 0; count < maxChars && pos < clean.size(); ++count) {
        pos += utf8SequenceLength(clean, pos);
    }
    return clean.substr(0, pos);
}

std::string utf8DropLast(const std::string& text) {
    const std::string clean = utf8Sanitized(text);
    // Ends as the start of the last character; an empty text stays empty.
    std::size_t last = 0;
    for (std::size_t pos = 0; pos < clean.size(); pos += utf8SequenceLength(clean, pos)) {
        last = pos;
    }
    return clean.substr(0, last);
}

}  // namespace engine
