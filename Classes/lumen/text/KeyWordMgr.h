#pragma once

#include <string>
#include <vector>

#include "lumen/table/CheckedTable.h"

namespace lumen {

// The forbidden-word filter for player names: the words of "keyword.csv"
// (column "key") in file order, then 18 fixed punctuation characters.
// Texts are compared after turning their ASCII capitals into small letters;
// the words are not changed, so a word with capitals matches nothing.
class KeyWordMgr : public CheckedTable {
public:
    static KeyWordMgr& getSingleton();

    static constexpr const char* kFileName = "keyword.csv";

    KeyWordMgr() : CheckedTable(kFileName) {}

    // Whether the text holds any word of the list as a run of bytes.
    bool hasKeyWord(const std::string& text) const;
    // Replaces every occurrence of every word in the text by the replacement.
    // The search goes on after each replaced span, so a replacement that
    // holds a word is not searched again.
    void chgKeyWord(std::string& text, const std::string& replacement) const;

    // The table's words (without the fixed characters), in list order.
    const std::vector<std::string>& words() const { return m_words; }

protected:
    // Appends the rows' words; a missing or empty word is skipped, since
    // every text contains the empty one.
    void onLoadEnd() override;

private:
    template <class Visit>
    void forEachWord(Visit visit) const;

    std::vector<std::string> m_words;
};

}  // namespace lumen
