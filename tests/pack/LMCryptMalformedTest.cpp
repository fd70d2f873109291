/*
 * Feeds the pack reader damaged, replaced and outdated packs and checks what can still be read
 * afterwards. A fault in the header, index or an entry's limits refuses the whole pack, while a
 * body that fails to inflate spoils only its own read. After a refused or shorter update, names
 * must fall back to the packs below and must not point into bytes that are no longer there. Each
 * refusal is also checked through its log message, so that a pack rejected for the wrong reason
 * does not pass.
 */
#include <gtest/gtest.h>

#include "pack/LMCrypt_Android.h"
#include "pack/PackFormat.h"
#include "support/LogCapture.h"
#include "tests/pack/PackFixtures.h"
#include "tools/packwriter/MalformedPack.h"

namespace {

using engine::Bytes;
using pack_fixtures::layoutOf;
using pack_fixtures::packOf;
using packwriter::PackFault;
using testing_support::LogCapture;

class PackRefusal : public pack_fixtures::PackReaderTest {};

// Faults that make the whole pack unusable, with the reason the reader logs.
struct PackLevelFault {
    PackFault fault;
    // Matched as part of the log line right after the pack's name, so it must agree word for word
    // with the reader's message.
    std::string reason;
};

// BodyBomb states 33554433 bytes, which is one more than 32 MiB (33554432).
const PackLevelFault kPackLevelFaults[] = {
    {PackFault::TruncatedHeader, "truncated header"},
    {PackFault::IndexPastEnd, "packed index runs past the end of the file"},
    {PackFault::LyingIndexLength, "index does not inflate to its stated length"},
    {PackFault::EntriesPastIndex, "entry runs past the index"},
    {PackFault::LongName, "name over the limit"},
    {PackFault::BodyPastEnd, "body of past-end.txt runs past the end of the pack"},
    {PackFault::IndexBomb, "index length over the limit"},
    {PackFault::BodyBomb, "file bomb.bin of 33554433 bytes is over the limit"},
};

// Lays the files out as a proper pack first and then applies the one fault, so nothing else about
// the pack is wrong.
Bytes malformed(PackFault fault, const pack_fixtures::Files& files) {
    return packwriter::encodeMalformedPack(layoutOf(files), fault);
}

TEST_F(PackRefusal, DamagedBasePackEmptiesTheIndexAndWritesNoCopy) {
    for (const auto& c : kPackLevelFaults) {
        // Starts each case from a loaded base and update, so that an empty index afterwards proves
        // the old records were dropped and not just that none were added.
        putBase(packOf({{"a.csv", "alpha"}}));
        putUpdate("csv.mpg", packOf({{"b.csv", "beta"}}));
        m_reader.initHead();
        m_reader.loadFile("csv.mpg");
        // Removes the copy made by the good start; if one exists after the refusal, the damaged
        // pack was copied.
        std::remove(m_roots.writable().file("data.mpg").c_str());

        putBase(malformed(c.fault, {{"a.csv", "alpha"}}));
        LogCapture log;
        m_reader.initHead();
        EXPECT_TRUE(m_reader.index().empty()) << c.reason;
        EXPECT_TRUE(log.contains("base pack data.mpg refused: " + c.reason)) << log.text();
        EXPECT_FALSE(engine::FileUtils::instance().fileExists(m_roots.writable().file("data.mpg"))) << c.reason;
    }
}

TEST_F(PackRefusal, DamagedUpdatePackNeverLoadedChangesNothing) {
    putBase(packOf({{"a.csv", "alpha"}, {"b.csv", "beta"}}));
    putUpdate("json.mpg", packOf({{"b.csv", "json beta"}}));
    m_reader.initHead();
    m_reader.loadFile("json.mpg");
    // Records which pack serves each name, to show that a refusal does not shift a name to another
    // pack even if its text would look the same.
    const auto before = packOfEachName();
    // The reader is not reset between cases, because every refusal must leave it just as the next
    // one expects it.
    for (const auto& c : kPackLevelFaults) {
        putUpdate("csv.mpg", malformed(c.fault, {{"a.csv", "csv alpha"}}));
        LogCapture log;
        EXPECT_FALSE(m_reader.loadFile("csv.mpg")) << c.reason;
        EXPECT_EQ(packOfEachName(), before) << c.reason;
        EXPECT_TRUE(log.contains("resource pack csv.mpg refused: " + c.reason)) << log.text();
        // The damaged pack lists a.csv too, so reading "csv alpha" here would mean that part of it
        // had been taken in.
        EXPECT_EQ(read("a.csv"), "alpha");
        EXPECT_EQ(read("b.csv"), "json beta");
    }
}

TEST_F(PackRefusal, UpdatePackReplacedByADamagedOneNoLongerServesItsRecords) {
    for (const auto& c : kPackLevelFaults) {
        putBase(packOf({{"a.csv", "alpha"}, {"b.csv", "beta"}}));
        putUpdate("csv.mpg", packOf({{"a.csv", "csv alpha"}, {"c.csv", "csv gamma"}}));
        putUpdate("json.mpg", packOf({{"j.json", "{}"}}));
        // The previous case ended with a refused csv.mpg, so the reader is emptied before the good
        // packs are loaded again.
        m_reader.clear();
        m_reader.initHead();
        ASSERT_TRUE(m_reader.loadFile("csv.mpg"));
        ASSERT_TRUE(m_reader.loadFile("json.mpg"));

        // The old copy's bytes are gone, so its records must not point into the new file.
        putUpdate("csv.mpg", malformed(c.fault, {{"a.csv", "csv alpha 2"}, {"c.csv", "csv gamma 2"}}));
        LogCapture log;
        EXPECT_FALSE(m_reader.loadFile("csv.mpg"));
        EXPECT_TRUE(log.contains("records of the replaced pack csv.mpg dropped")) << log.text();
        // a.csv falls back to the base, c.csv was listed by the replaced pack alone and is gone,
        // and j.json from another update pack is untouched.
        EXPECT_EQ(read("a.csv"), "alpha") << c.reason;
        EXPECT_EQ(read("c.csv"), std::nullopt) << c.reason;
        EXPECT_EQ(read("j.json"), "{}") << c.reason;
    }
}

TEST_F(PackRefusal, BodyThatDoesNotInflateToItsSizeFailsOnlyThatRead) {
    // The entry that carries the fault is added beside a.csv, whose own body stays readable.
    const std::string name = packwriter::faultEntryName(PackFault::WrongInflateLength);
    putBase(malformed(PackFault::WrongInflateLength, {{"a.csv", "alpha"}}));
    m_reader.initHead();
    LogCapture log;
    // A value the reader would not produce by chance, so the zero below shows that the failed read
    // did write the size.
    std::size_t size = 77;
    EXPECT_EQ(m_reader.getFileData(name, "rb", &size), std::nullopt);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(log.contains("body of " + name + " in data.mpg does not inflate to its size")) << log.text();
    EXPECT_EQ(read("a.csv"), "alpha");
}

TEST_F(PackRefusal, PackFileChangedSinceItWasIndexedIsNotRead) {
    putBase(packOf({{"a.csv", "alpha"}}));
    putUpdate("csv.mpg", packOf({{"b.csv", "beta"}}));
    m_reader.initHead();
    m_reader.loadFile("csv.mpg");
    struct Case {
        std::string packName;
        std::string name;
        Bytes replacement;
    };
    // A pack with a longer body, a file of only five bytes, and a valid pack with an extra entry.
    // The names asked for still exist in two of them, yet records made from the old file must not
    // be used.
    const Case cases[] = {
        {"csv.mpg", "b.csv", packOf({{"b.csv", "a longer beta"}})},
        {"csv.mpg", "b.csv", Bytes(5, 0)},
        {"data.mpg", "a.csv", packOf({{"a.csv", "alpha"}, {"z.csv", "zeta"}})},
    };
    for (const auto& c : cases) {
        // Neither pack is loaded again after this. The base is read from its copy in the writable
        // folder, so that file is the one replaced in the last case.
        putUpdate(c.packName, c.replacement);
        LogCapture log;
        EXPECT_EQ(read(c.name), std::nullopt) << c.packName;
        EXPECT_TRUE(log.contains("resource pack " + c.packName + " changed since it was indexed")) << log.text();
    }
}

// A newer copy of an update pack that no longer lists a name must not leave
// that name pointing into the replaced file: it falls back to the packs below.
TEST_F(PackRefusal, ReloadedUpdatePackForgetsTheNamesItNoLongerLists) {
    putBase(packOf({{"shared.csv", "data shared"}, {"base.csv", "data base"}}));
    putUpdate("csv.mpg", packOf({{"shared.csv", "csv1 shared"}, {"dropped.csv", "csv1 dropped"},
                                 {"kept.csv", "csv1 kept"}, {"both.csv", "csv1 both"}}));
    putUpdate("json.mpg", packOf({{"both.csv", "json both"}, {"json.json", "json"}}));
    m_reader.initHead();
    m_reader.loadFile("csv.mpg");
    m_reader.loadFile("json.mpg");

    // The new copy lists kept.csv alone; the other three names of the first copy must be given up.
    putUpdate("csv.mpg", packOf({{"kept.csv", "csv2 kept"}}));
    ASSERT_TRUE(m_reader.loadFile("csv.mpg"));
    struct Case {
        std::string name;
        std::optional<std::string> expected;
        std::string pack;
    };
    // shared.csv returns to the base and both.csv stays with json.mpg, which was loaded after the
    // first csv.mpg. dropped.csv has no pack below it, so it cannot be read at all.
    const Case cases[] = {
        {"shared.csv", "data shared", "data.mpg"},
        {"base.csv", "data base", "data.mpg"},
        {"dropped.csv", std::nullopt, ""},
        {"kept.csv", "csv2 kept", "csv.mpg"},
        {"both.csv", "json both", "json.mpg"},
        {"json.json", "json", "json.mpg"},
    };
    const auto packs = packOfEachName();
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.name), c.expected) << c.name;
        const auto found = packs.find(c.name);
        EXPECT_EQ(found == packs.end() ? std::string() : found->second, c.pack) << c.name;
    }
}

}  // namespace
