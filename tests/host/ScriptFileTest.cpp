/*
 * Feeds byte strings to the UTF-8 check and real files to the script reader built around it. The
 * first test calls the check alone; the second writes files into a temporary folder and compares
 * the reader's ok flag, error sentence and text for each path.
 */
#include "host/ScriptFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace {

TEST(ScriptFileTest, OnlyWellFormedUtf8IsText) {
    struct Case {
        const char* name;
        std::string bytes;
        bool text;
    };
    // The refused rows have the right shape but the wrong value: C0 AF spells the slash 0x2F in
    // two bytes, ED A0 80 decodes to U+D800 and F4 90 80 80 to U+110000.
    const Case cases[] = {
        {"empty", "", true},
        {"plain", "tap 1 2\n", true},
        {"Chinese", "# 主城\n", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"a Latin-1 byte", "caf\xE9\n", false},
        {"a lone continuation byte", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short", "\xE4\xB8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host::isUtf8(c.bytes), c.text);
    }
}

TEST(ScriptFileTest, AScriptThatCannotBePlayedSaysWhy) {
    const testing_support::TempDir folder;
    folder.write("good.txt", "wait 1\n");
    folder.write("latin.txt", "# caf\xE9\n");
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {folder.file("good.txt"), ""},
        {folder.file("missing.txt"), "the play script " + folder.file("missing.txt") + " does not exist"},
        {folder.file("latin.txt"), "the play script " + folder.file("latin.txt") + " is not UTF-8 text"},
        {folder.path(), "the play script " + folder.path() + " is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const host::ScriptFile file = host::readScriptFile(c.path);
        // An empty expected error stands for success, so ok and error have to agree.
        EXPECT_EQ(file.ok, c.error.empty());
        EXPECT_EQ(file.error, c.error);
    }
    EXPECT_EQ(host::readScriptFile(folder.file("good.txt")).text, "wait 1\n");
}

}  // namespace
