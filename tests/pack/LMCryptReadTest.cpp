/*
 * Covers ordinary reading from valid packs: how a requested path is matched, which open modes are
 * served, how packs override each other and how stored bodies are turned back into text. The base
 * pack is indexed by initHead and update packs are then added by loadFile, so the order of those
 * calls decides which copy of a name is read. The closing test installs the reader behind the
 * engine's file access and checks the fallback to the package.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "pack/LMCrypt.h"
#include "pack/PackResourceProvider.h"
#include "tests/pack/PackFixtures.h"
#include "tools/packwriter/PackWriter.h"

namespace {

using engine::Bytes;
using pack_fixtures::bytesOf;
using pack_fixtures::packOf;
using pack_fixtures::rawPackOf;
using pack_fixtures::textOf;

class PackRead : public pack_fixtures::PackReaderTest {};

TEST_F(PackRead, FindsAFileByTheNameAfterItsLastFolder) {
    putBase(packOf({{"imgmgr.csv", "alpha"}, {"b.csv", "beta"}}));
    m_reader.initHead();
    struct Case {
        std::string request;
        std::optional<std::string> expected;
    };
    // Both kinds of slash separate folders and may be mixed. The match is case-sensitive, and a
    // path ending in a slash has no name after it to look up.
    const Case cases[] = {
        {"imgmgr.csv", "alpha"},
        {"tables/imgmgr.csv", "alpha"},
        {"tables\\imgmgr.csv", "alpha"},
        {"a\\b/c\\imgmgr.csv", "alpha"},
        {"/some/absolute/imgmgr.csv", "alpha"},
        {"IMGMGR.csv", std::nullopt},
        {"imgmgr.csv/", std::nullopt},
        {"missing.csv", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read(c.request), c.expected) << c.request;
    }
}

TEST_F(PackRead, ServesOnlyTheReadModesAndSetsTheSizeOnlyWhenServed) {
    putBase(packOf({{"a.csv", "alpha"}}));
    m_reader.initHead();
    struct Case {
        std::string name;
        std::string mode;
        bool served;
        std::size_t sizeAfter;
    };
    // A mode that is refused leaves the size as it was, at 77. A read mode with an unknown name
    // does get as far as the lookup, and sets the size to 0.
    const Case cases[] = {
        {"a.csv", "r", true, 5},   {"a.csv", "rb", true, 5},      {"a.csv", "rt", true, 5},
        {"nope.csv", "rb", false, 0}, {"a.csv", "wb", false, 77}, {"a.csv", "w", false, 77},
        {"a.csv", "R", false, 77}, {"a.csv", "rb+", false, 77},   {"a.csv", "", false, 77},
    };
    for (const auto& c : cases) {
        std::size_t size = 77;
        const auto data = m_reader.getFileData(c.name, c.mode, &size);
        EXPECT_EQ(data.has_value(), c.served) << c.name << " " << c.mode;
        EXPECT_EQ(size, c.sizeAfter) << c.name << " " << c.mode;
    }
}

TEST_F(PackRead, LaterPacksOverrideEarlierOnes) {
    putBase(packOf({{"a.csv", "data a"}, {"b.csv", "data b"}, {"c.csv", "data c"}}));
    putUpdate("csv.mpg", packOf({{"b.csv", "csv b"}, {"c.csv", "csv c"}}));
    putUpdate("json.mpg", packOf({{"c.csv", "json c"}, {"stage001.json", "{}"}}));
    // The base goes first because every pack loaded after it takes over the names it shares.
    m_reader.initHead();
    EXPECT_TRUE(m_reader.loadFile("csv.mpg"));
    EXPECT_TRUE(m_reader.loadFile("json.mpg"));
    EXPECT_EQ(read("a.csv"), "data a");
    EXPECT_EQ(read("b.csv"), "csv b");
    // c.csv is in all three packs, so it shows the last one loaded; b.csv is not in json.mpg and
    // stays with csv.mpg.
    EXPECT_EQ(read("c.csv"), "json c");
    EXPECT_EQ(read("stage001.json"), "{}");
    // A pack loaded again wins over those loaded since.
    EXPECT_TRUE(m_reader.loadFile("csv.mpg"));
    EXPECT_EQ(read("c.csv"), "csv c");
}

TEST_F(PackRead, BodiesOfEveryStoredSize) {
    const Bytes longText(1000, 'a');
    // A thousand equal letters deflate to far fewer bytes than the stated 1000, which is what
    // tells the reader to inflate.
    const Bytes deflated = packwriter::deflateBytes(longText);
    // Each entry gives its name, its stated size and the bytes actually stored. Equal sizes are
    // returned as they are, and a body stored longer than stated is cut, so "hello" with size 3
    // reads as "hel".
    putBase(rawPackOf({
        {"equal.txt", 5, bytesOf("hello")},
        {"longer.txt", 3, bytesOf("hello")},
        {"empty.txt", 0, {}},
        {"deflated.txt", 1000, deflated},
    }));
    m_reader.initHead();
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"equal.txt", "hello"},
        {"longer.txt", "hel"},
        {"empty.txt", ""},
        {"deflated.txt", textOf(longText)},
    };
    for (const auto& c : cases) {
        std::size_t size = 77;
        const auto data = m_reader.getFileData(c.name, "rb", &size);
        // An empty file must still come back as a value; having no value means the file was not
        // served.
        ASSERT_TRUE(data) << c.name;
        EXPECT_EQ(textOf(*data), c.expected) << c.name;
        EXPECT_EQ(size, c.expected.size()) << c.name;
    }
}

TEST_F(PackRead, ANameTwiceInOnePackKeepsTheFirstInTheBaseAndTheLastInAnUpdate) {
    // Built raw so that the same name can be given twice with different sizes and bodies.
    const Bytes twice = rawPackOf({{"dup.csv", 5, bytesOf("first")}, {"dup.csv", 6, bytesOf("second")}});
    putBase(twice);
    putUpdate("csv.mpg", twice);
    m_reader.initHead();
    // While indexing the base a name already present is kept, whereas an update overwrites, so the
    // same bytes give opposite answers.
    EXPECT_EQ(read("dup.csv"), "first");
    EXPECT_TRUE(m_reader.loadFile("csv.mpg"));
    EXPECT_EQ(read("dup.csv"), "second");
}

TEST_F(PackRead, BasePackIsCopiedIntoTheWritableFolderAndReadFromThere) {
    const Bytes base = packOf({{"a.csv", "alpha"}});
    putBase(base);
    m_reader.initHead();
    EXPECT_EQ(m_reader.copyPath(), m_roots.writable().file("data.mpg"));
    // The copy must match the package byte for byte, because the index is used to find bodies
    // inside it.
    EXPECT_EQ(m_roots.writable().read("data.mpg"), textOf(base));
    // A missing copy makes reads fail, so the engine falls back to the package.
    std::remove(m_roots.writable().file("data.mpg").c_str());
    EXPECT_EQ(read("a.csv"), std::nullopt);
}

TEST_F(PackRead, MissingPacksChangeNothing) {
    // No base pack exists yet: the start leaves the index empty and must not create a copy.
    m_reader.initHead();
    EXPECT_TRUE(m_reader.index().empty());
    EXPECT_FALSE(m_reader.loadFile("csv.mpg"));
    EXPECT_FALSE(engine::FileUtils::instance().fileExists(m_roots.writable().file("data.mpg")));
    putBase(packOf({{"a.csv", "alpha"}}));
    m_reader.initHead();
    // With a base loaded, a missing update is reported by the return value and the base's names
    // stay readable.
    EXPECT_FALSE(m_reader.loadFile("json.mpg"));
    EXPECT_EQ(read("a.csv"), "alpha");
}

TEST_F(PackRead, ClearEmptiesTheIndex) {
    putBase(packOf({{"a.csv", "alpha"}}));
    putUpdate("csv.mpg", packOf({{"b.csv", "beta"}}));
    m_reader.initHead();
    m_reader.loadFile("csv.mpg");
    m_reader.clear();
    // The records of the base and of the update go together, although both files remain on disk.
    EXPECT_TRUE(m_reader.index().empty());
    EXPECT_EQ(read("a.csv"), std::nullopt);
}

// The only test that touches the process-wide reader: the engine's whole-file
// read asks the packs first and falls back to the package.
TEST_F(PackRead, EngineReadsGoThroughThePacksFirst) {
    // The same name gets different text in the pack and in the package, so the text read shows
    // which of them answered.
    putBase(packOf({{"viewstring.csv", "from the pack"}}));
    m_roots.assets().write("viewstring.csv", "from the package");
    m_roots.assets().write("loose.csv", "only in the package");
    pack::PackResourceProvider::install();
    auto& files = engine::FileUtils::instance();
    // An absent file becomes empty bytes, so it fails the comparison instead of reading a value
    // that is not there.
    EXPECT_EQ(textOf(files.getFileData("tables/viewstring.csv", "rb").value_or(Bytes{})), "from the pack");
    // The reader does not serve "wb", so this request reaches the package even though the pack has
    // the name.
    EXPECT_EQ(textOf(files.getFileData("viewstring.csv", "wb").value_or(Bytes{})), "from the package");
    EXPECT_EQ(textOf(files.getFileData("loose.csv", "rb").value_or(Bytes{})), "only in the package");
    // Both class names must lead to one object, or packs loaded through one would not be seen
    // through the other.
    EXPECT_EQ(&LMCrypt::getSingleton(), &LMCrypt_Android::getSingleton());
    // The provider is shared by the whole process, so it is taken out again before other tests use
    // FileUtils.
    files.setResourceProvider(nullptr);
}

}  // namespace
