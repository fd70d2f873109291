/*
 * Splits label text into characters and colour markup. getWordLen sets the character boundaries
 * for both parseMarkup and escapeMarkup, which must agree on them; it takes malformed bytes too
 * and returns at least 1 inside the text, so their loops move on. isWellFormedCharacter, in
 * contrast, judges one cut-out character strictly.
 */
#include "lumen/atlas/GlyphText.h"

#include <algorithm>

namespace lumen {

namespace {

constexpr std::size_t kColourDigits = 6;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller makes sure that six bytes follow, since the text is indexed unchecked. The colour is
// written only after all six digits are read, so a failed read leaves the previous colour in
// force.
bool readColour(const std::string& text, std::size_t at, engine::Color3B& colour) {
    std::uint8_t channels[3] = {};
    for (std::size_t i = 0; i < kColourDigits; i += 2) {
        const int high = hexValue(text[at + i]);
        const int low = hexValue(text[at + i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    colour = engine::Color3B(channels[0], channels[1], channels[2]);
    return true;
}

}  // namespace

std::size_t getWordLen(const std::string& text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    // 0xE4 is 1110 0100 in binary: two 1 bits follow the top one, so the length is 3. 0xFF gives
    // 8, which is then cut to kMaxWordLen.
    if (lead >= 0x80) {
        for (unsigned bit = 0x40; bit != 0 && (lead & bit) != 0; bit >>= 1) {
            ++length;
        }
    }
    return std::min({length, kMaxWordLen, text.size() - at});
}

bool isWellFormedCharacter(const std::string& character) {
    if (character.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(character[0]);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return character.size() == 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return false;
    }
    if (character.size() != length) {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(character[i]);
        if ((byte & 0xC0) != 0x80) {
            return false;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    // The least value rejects characters spelled with more bytes than they need: E0 80 80 passes
    // the loop as code 0, below 0x800. The last test keeps out surrogates.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    return code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

std::vector<MarkupItem> parseMarkup(const std::string& text) {
    std::vector<MarkupItem> items;
    engine::Color3B colour = engine::Color3B::white();
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = getWordLen(text, i);
        if (n == 1 && text[i] == '#') {
            const std::size_t after = text.size() - i - 1;
            if (after == 0) {
                break;
            }
            // The pair is tested before the six-byte check, so a "##" at the very end of the text
            // still draws its "#".
            if (text[i + 1] == '#') {
                items.push_back({MarkupItem::Kind::Character, i, 1, colour});
                i += 2;
                continue;
            }
            if (after < kColourDigits) {
                break;
            }
            // In "#12zz56" the digits fail, so only the "#" is skipped and 12zz56 follows as
            // ordinary characters.
            i += readColour(text, i + 1, colour) ? 1 + kColourDigits : 1;
            continue;
        }
        const MarkupItem::Kind kind = n == 1 && text[i] == '\n' ? MarkupItem::Kind::LineBreak : MarkupItem::Kind::Character;
        items.push_back({kind, i, n, colour});
        i += n;
    }
    return items;
}

std::string escapeMarkup(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = getWordLen(text, i);
        // A "#" byte inside a malformed longer character is copied once, since parseMarkup does
        // not take it for markup there either.
        if (n == 1 && text[i] == '#') {
            escaped += '#';
        }
        escaped.append(text, i, n);
        i += n;
    }
    return escaped;
}

}  // namespace lumen
