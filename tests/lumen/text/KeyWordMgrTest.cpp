/*
 * Covers the word filter: hasKeyWord tells whether a text holds a forbidden word, chgKeyWord
 * replaces such words in place. The words come from the "key" column of a parsed table and are
 * joined by a fixed set of characters that are forbidden even before a load.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumen/text/KeyWordMgr.h"
#include "support/LogCapture.h"

namespace {

void parse(lumen::KeyWordMgr& filter, const std::string& text) {
    filter.reloadFromMem(text.data(), text.size());
}

struct NameCase {
    std::string name;
    bool forbidden;
};

TEST(KeyWords, ForbiddenNames) {
    lumen::KeyWordMgr filter;
    parse(filter, "id,key\n1,abc\n2,ABD\n3,坏蛋\n");
    // Only the text is lower-cased, not the word: "ABD" is searched as "abd" and never meets the
    // stored capitals.
    const NameCase cases[] = {
        {"xAbCx", true},     // the text is lower-cased
        {"abd", false},      // a word with capitals matches nothing
        {"ABD", false},
        {"大坏蛋", true},
        {"好人", false},
        {"ab c", false},
        {"a,b", true},
        {"x(y", true},
        {"me@home", true},
        {"plainname", false},
        {"", false},
        {std::string(5000, 'x') + "abc", true},  // any length
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(filter.hasKeyWord(c.name), c.forbidden) << c.name;
    }
    for (const char* character : {"/", "\\", ",", ";", "'", "\"", "@", "^", "%", "$", "&", "|", "{", "}", "[", "]",
                                  "(", ")"}) {
        EXPECT_TRUE(filter.hasKeyWord(std::string("n") + character + "m")) << character;
    }
}

TEST(KeyWords, FixedCharactersHoldWithoutAFile) {
    lumen::KeyWordMgr filter;
    EXPECT_TRUE(filter.hasKeyWord("a;b"));
    EXPECT_FALSE(filter.hasKeyWord("abc"));
}

// An empty word would be found in every text, so its row is skipped with a line and the rows after
// it still count.
TEST(KeyWords, EmptyWordForbidsNothing) {
    testing_support::LogCapture log;
    lumen::KeyWordMgr filter;
    parse(filter, "key\n\nabc\n");
    EXPECT_FALSE(filter.hasKeyWord("hello"));
    EXPECT_TRUE(filter.hasKeyWord("xabc"));
    EXPECT_TRUE(log.contains("row 1 has no word")) << log.text();
}

// Unlike the grid of a plain table, the word list is not cleared by a second parse.
TEST(KeyWords, ReloadAppendsTheWords) {
    lumen::KeyWordMgr filter;
    parse(filter, "key\nabc\n");
    parse(filter, "key\nxyz\n");
    EXPECT_EQ(filter.words(), (std::vector<std::string>{"abc", "xyz"}));
    EXPECT_TRUE(filter.hasKeyWord("abc"));
}

struct ReplaceCase {
    std::string text;
    std::string replacement;
    std::string expected;
};

TEST(KeyWords, Replacement) {
    lumen::KeyWordMgr filter;
    parse(filter, "key\nabc\n坏蛋\nbb\n");
    // Words from the table go first, then the fixed characters. With "(abc)" as replacement, "abc"
    // becomes "(abc)"; the pass for "(" makes it "(abc)abc)"; the pass for ")" ends at
    // "(abc(abc)abc(abc)". Within a pass the search continues behind the inserted text, so "bbbb"
    // gives "bb" and not "b".
    const ReplaceCase cases[] = {
        {"A(b)", "*", "A*b*"},
        {"ABCabcxAbC", "-", "--x-"},       // found case-blind, capitals elsewhere kept
        {"大坏蛋!", "**", "大**!"},
        {"a(b)c", "", "abc"},
        {"xabcx", "abc", "xabcx"},         // a replacement holding the word ends
        // ... also when it holds later words: each word is one pass over the text
        {"abc", "(abc)", "(abc(abc)abc(abc)"},
        {"bbbb", "b", "bb"},                // no overlap, no second search of the replacement
        {std::string(3000, 'z') + "(", "*", std::string(3000, 'z') + "*"},
    };
    for (const ReplaceCase& c : cases) {
        // chgKeyWord changes its argument, so it works on a copy of the const case.
        std::string text = c.text;
        filter.chgKeyWord(text, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
