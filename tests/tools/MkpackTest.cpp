/*
 * Runs the mkpack program with real command lines and checks its exit status, output and error
 * text. One test builds a pack from a temporary folder, then lists and extracts it, so what was
 * written is judged by what is read back. The other prepares one good and one malformed pack and
 * walks a table of failing calls, where status 1 goes with bad data and 2 with bad usage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

using Outcome = testing_support::ProgramOutcome;

Outcome mkpack(const std::vector<std::string>& args) {
    return testing_support::runProgram(VELLUM_MKPACK_PATH, args);
}

TEST(Mkpack, BuildsAPackThatListsAndExtractsThroughTheReader) {
    testing_support::TempDir dir;
    // The explicit length keeps the leading zero byte; read as a C string, the literal would end
    // there and be empty.
    const std::string binary("\x00\x01\xff\n", 4);
    dir.write("in/tables/b.csv", std::string(3000, 'b'));
    dir.write("in/a.bin", binary);
    dir.write("in/empty.txt", "");
    const std::string pack = dir.file("out.mpg");

    const Outcome build = mkpack({dir.file("in"), pack});
    ASSERT_EQ(build.status, 0) << build.err;

    const Outcome list = mkpack({"--list", pack});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out.find("a.bin 4 4\n"), 0u) << list.out;
    // The stored size is left open, since it depends on how far zlib shrinks the 3000 equal bytes.
    EXPECT_NE(list.out.find("\nb.csv 3000 "), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("\nempty.txt 0 0\n"), std::string::npos) << list.out;

    struct Case {
        std::string name;
        std::string expected;
    };
    // The list shows the bare name b.csv, yet a name with its folder in front must extract the
    // same body.
    const Case cases[] = {{"a.bin", binary}, {"tables/b.csv", std::string(3000, 'b')}, {"empty.txt", ""}};
    for (const auto& c : cases) {
        const Outcome extract = mkpack({"--extract", pack, c.name});
        EXPECT_EQ(extract.status, 0) << c.name << extract.err;
        EXPECT_EQ(extract.out, c.expected) << c.name;
    }
}

TEST(Mkpack, FailsWithAMessage) {
    testing_support::TempDir dir;
    dir.write("dup/one/a.csv", "1");
    dir.write("dup/two/a.csv", "2");
    dir.write("ok/a.csv", "1");
    ASSERT_EQ(mkpack({dir.file("ok"), dir.file("ok.mpg")}).status, 0);
    // Writing the malformed pack succeeds; only listing it fails.
    ASSERT_EQ(mkpack({"--malformed", "truncated-header", dir.file("ok"), dir.file("bad.mpg")}).status, 0);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{dir.file("dup"), dir.file("dup.mpg")}, 1, "repeated file name a.csv"},
        {{"--extract", dir.file("ok.mpg"), "missing.csv"}, 1, "no readable file missing.csv"},
        {{"--list", dir.file("bad.mpg")}, 1, "truncated header"},
        {{"--list", dir.file("absent.mpg")}, 1, "cannot read the pack"},
        {{"--malformed", "no-such-kind", dir.file("ok"), dir.file("x.mpg")}, 2, "usage"},
        {{dir.file("ok")}, 2, "usage"},
    };
    for (const auto& c : cases) {
        const Outcome run = mkpack(c.args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // A refused build must leave no output file behind.
    EXPECT_FALSE(std::ifstream(dir.file("dup.mpg")).good());
}

}  // namespace
