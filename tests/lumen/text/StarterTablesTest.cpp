/*
 * Parses the tables in data/tables with the real managers and expects not one log line, so a slip
 * in the data fails here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "lumen/text/KeyWordMgr.h"
#include "lumen/text/ViewStringMgr.h"
#include "support/LogCapture.h"
#include "support/Paths.h"

namespace {

std::string readDataTable(const std::string& name) {
    // Binary mode keeps the row ends as they are in the file. A file that cannot be opened gives
    // "", which the callers assert against first.
    std::ifstream file(testing_support::sourceDir() + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A comma inside a text would cut it short: every row must parse cleanly.
TEST(StarterTables, ViewStringsParseCleanly) {
    const std::string text = readDataTable("viewstring.csv");
    ASSERT_FALSE(text.empty());
    // Created before the parse so that it catches a cell past the header, which is how a stray
    // comma shows up.
    testing_support::LogCapture log;
    lumen::ViewStringMgr table;
    table.reloadFromMem(text.data(), text.size());
    EXPECT_TRUE(log.lines().empty()) << log.text();
    EXPECT_EQ(table.getWidth(), 2);
    for (const char* key : {"ljfwq", "zryxz", "buildname", "buff_super", "buff_against", "msg_nogem"}) {
        // A missing key and an empty value both give "", so this catches either.
        EXPECT_NE(table.getValue(key), "") << key;
    }
}

TEST(StarterTables, ForbiddenWordsAreLowerCase) {
    const std::string text = readDataTable("keyword.csv");
    ASSERT_FALSE(text.empty());
    testing_support::LogCapture log;
    lumen::KeyWordMgr filter;
    filter.reloadFromMem(text.data(), text.size());
    EXPECT_TRUE(log.lines().empty()) << log.text();
    // Without a word the loop below would pass without checking anything.
    ASSERT_FALSE(filter.words().empty());
    for (const std::string& word : filter.words()) {
        EXPECT_TRUE(filter.hasKeyWord(word)) << word;  // a capital would make it match nothing
    }
}

}  // namespace
