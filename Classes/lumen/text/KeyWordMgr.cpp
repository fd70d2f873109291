/*
 * Finds banned words and characters in a text and can replace them. onLoadEnd collects the words
 * from the "key" column, and forEachWord offers them, followed by the fixed characters, to
 * hasKeyWord and chgKeyWord. Both search a copy whose ASCII letters are lowered, so the text keeps
 * its capitals outside the replaced parts.
 */
#include "lumen/text/KeyWordMgr.h"

#include <array>


namespace lumen {

namespace {

// Characters no name may hold, tested after the table's words.
const std::array<const char*, 18> kFixedCharacters = {
    "/", "\\", ",", ";", "'", "\"", "@", "^", "%", "$", "&", "|", "{", "}", "[", "]", "(", ")",
};

// Only A to Z change, byte for byte, so positions in the copy match those in the text.
std::string lowerAscii(const std::string& text) {
    std::string lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace

KeyWordMgr& KeyWordMgr::getSingleton() {
    static KeyWordMgr filter;
    return filter;
}

template <class Visit>
void KeyWordMgr::forEachWord(Visit visit) const {
    for (const std::string& word : m_words) {
        if (!visit(word)) {
            return;
        }
    }
    for (const char* character : kFixedCharacters) {
        if (!visit(std::string(character))) {
            return;
        }
    }
}

bool KeyWordMgr::hasKeyWord(const std::string& text) const {
    const std::string lower = lowerAscii(text);
    bool found = false;
    forEachWord([&](const std::string& word) {
        found = lower.find(word) != std::string::npos;
        // Returning false ends the walk at the first hit; a later word would otherwise overwrite
        // found.
        return !found;
    });
    return found;
}

void KeyWordMgr::chgKeyWord(std::string& text, const std::string& replacement) const {
    // The copy and the text get the same replacements, so positions found in
    // the copy stay valid in the text.
    std::string lower = lowerAscii(text);
    forEachWord([&](const std::string& word) {
        // The search resumes after the inserted replacement, so a replacement that contains the
        // word cannot match itself forever.
        for (std::size_t at = lower.find(word); at != std::string::npos;
             at = lower.find(word, at + replacement.size())) {
            lower.replace(at, word.size(), replacement);
            text.replace(at, word.size(), replacement);
        }
        return true;
    });
}

void KeyWordMgr::onLoadEnd() {
    checkColumns({"key"});
    for (int row = 1; row < getHeight(); ++row) {
        // readKey also refuses empty cells; an empty word would be found in every text.
        if (const char* const word = readKey("key", row, "word")) {
            m_words.emplace_back(word);
        }
    }
}

}  // namespace lumen
