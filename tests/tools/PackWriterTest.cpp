/*
 * Checks how files become a pack: collecting a folder under bare names, laying the files out,
 * choosing which bodies to deflate, and encoding the bytes. The encoded pack is taken apart by
 * hand, header first, then index, then bodies, with the expected positions written out as numbers.
 * Collecting and laying out give an empty result and an error text when they refuse, and the
 * refusal tests look at both.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>

#include "pack/PackFormat.h"
#include "support/TempDir.h"
#include "tools/packwriter/FolderSource.h"
#include "tools/packwriter/PackWriter.h"

namespace {

using engine::Bytes;
using packwriter::SourceFile;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// There is no bounds check, so offset + 4 must lie within the bytes.
std::uint32_t fieldAt(const Bytes& bytes, std::size_t offset) {
    return pack::readLittleEndian32(bytes.data() + offset);
}

// The buffer has exactly the expected size: data that inflates to more makes zlib report an error,
// and data that inflates to less is caught by the second check.
Bytes inflated(const std::uint8_t* data, std::size_t length, std::size_t expected) {
    Bytes out(expected);
    uLongf produced = expected;
    EXPECT_EQ(uncompress(out.data(), &produced, data, length), Z_OK);
    EXPECT_EQ(produced, expected);
    return out;
}

// A refused layout is recorded as a failure but still returns an empty pack, so the calling test
// goes on without reading an empty optional.
packwriter::RawPack layout(std::vector<SourceFile> files) {
    std::string error;
    auto pack = packwriter::layoutPack(std::move(files), error);
    EXPECT_TRUE(pack) << error;
    return pack ? *pack : packwriter::RawPack{};
}

TEST(PackWriter, WritesHeaderScrambledIndexAndBodiesAtTheirOffsets) {
    const Bytes longText(1000, 'a');
    const Bytes bytes = packwriter::encodePack(layout({{"b.txt", bytesOf("xy")}, {"a.txt", longText}}));

    ASSERT_GE(bytes.size(), pack::kHeaderSize);
    EXPECT_EQ(fieldAt(bytes, 0), 2u);
    const std::uint32_t indexLength = fieldAt(bytes, 4);
    const std::uint32_t packedLength = fieldAt(bytes, 8);
    EXPECT_EQ(indexLength, 2 * pack::kEntryHeaderSize + 5 + 5);
    // Checked before the pointer into the index is used, as the length comes from the pack itself.
    ASSERT_LE(pack::kHeaderSize + packedLength, bytes.size());

    // The stored index is the plain one combined with the table byte by byte.
    const Bytes stored = inflated(bytes.data() + pack::kHeaderSize, packedLength, indexLength);
    Bytes plain(indexLength);
    // The table was applied before compression, so the index is inflated first and combined
    // afterwards. XOR undoes itself, and the table starts over after 256 bytes.
    for (std::size_t i = 0; i < indexLength; ++i) {
        plain[i] = stored[i] ^ pack::kScrambleTable[i % 256];
    }
    EXPECT_NE(plain, stored);

    // Sorted by name: a.txt (deflated) first at offset 0, then b.txt as it is.
    const std::uint32_t deflatedSize = fieldAt(plain, 8);
    // An entry is four 32-bit fields, name length, full size, stored size and offset in the data
    // area, followed by the name without a terminator. The first takes 16 + 5 bytes, so the second
    // starts at 21, its name at 37, and the index ends at 42.
    EXPECT_EQ(fieldAt(plain, 0), 5u);
    EXPECT_EQ(fieldAt(plain, 4), 1000u);
    EXPECT_LT(deflatedSize, 1000u);
    EXPECT_EQ(fieldAt(plain, 12), 0u);
    EXPECT_EQ(std::string(plain.begin() + 16, plain.begin() + 21), "a.txt");
    EXPECT_EQ(fieldAt(plain, 21), 5u);
    EXPECT_EQ(fieldAt(plain, 25), 2u);
    EXPECT_EQ(fieldAt(plain, 29), 2u);
    EXPECT_EQ(fieldAt(plain, 33), deflatedSize);
    EXPECT_EQ(std::string(plain.begin() + 37, plain.end()), "b.txt");

    const std::size_t dataStart = pack::kHeaderSize + packedLength;
    // Offsets count from the end of the packed index. The bodies lie there back to back with
    // nothing after them, so the total size is exact.
    ASSERT_EQ(bytes.size(), dataStart + deflatedSize + 2);
    EXPECT_EQ(inflated(bytes.data() + dataStart, deflatedSize, 1000), longText);
    EXPECT_EQ(std::string(bytes.end() - 2, bytes.end()), "xy");
}

// Bytes that do not compress, then zeros that do.
Bytes noiseThenZeros(std::size_t noise, std::size_t zeros) {
    Bytes out(noise + zeros, 0);
    // The fixed start gives the same noise on every run, and unsigned overflow wraps by
    // definition. The top byte is used because the low bits of such a generator repeat in short
    // cycles.
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < noise; ++i) {
        state = state * 1103515245u + 12345u;
        out[i] = static_cast<std::uint8_t>(state >> 24);
    }
    return out;
}

TEST(PackWriter, DeflatesABodyOnlyWhereThatSavesASixteenthOfIt) {
    const Bytes noise = noiseThenZeros(256, 0);
    struct Case {
        std::string name;
        Bytes data;
        bool deflated;
    };
    // With 200 zeros the body has 4296 bytes and a sixteenth is about 268, more than the zeros can
    // save, so it stays plain. With 1000 zeros it has 5096 bytes and a sixteenth is about 318,
    // which the zeros easily save.
    const std::vector<Case> cases = {
        {"empty", {}, false},
        {"short", bytesOf("ab"), false},
        {"noise", noise, false},
        {"repeats", Bytes(4096, 'z'), true},
        // As a compressed picture: deflated, a few percent smaller, not worth an inflate at every read.
        {"barely smaller", noiseThenZeros(4096, 200), false},
        {"a sixth smaller", noiseThenZeros(4096, 1000), true},
    };
    for (const auto& c : cases) {
        const auto pack = layout({{c.name, c.data}});
        ASSERT_EQ(pack.entries.size(), 1u);
        const auto& entry = pack.entries[0];
        EXPECT_EQ(entry.size, c.data.size()) << c.name;
        // A stored size below the full size is what marks a deflated body, so a plain one must
        // have both equal.
        EXPECT_EQ(entry.storedSize < entry.size, c.deflated) << c.name;
        if (!c.deflated) {
            EXPECT_EQ(entry.storedSize, entry.size) << c.name;
            EXPECT_EQ(pack.dataArea, c.data) << c.name;
        }
    }
}

TEST(PackWriter, RefusesNamesTheReaderCannotTake) {
    struct Case {
        std::vector<SourceFile> files;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{{"a.csv", bytesOf("1")}, {"a.csv", bytesOf("2")}}, "repeated file name: a.csv"},
        {{{std::string(260, 'n'), bytesOf("1")}}, "name longer than 259 bytes"},
        {{{"", bytesOf("1")}}, "empty name"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(packwriter::layoutPack(c.files, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // The limit is tried from both sides: 260 bytes are refused above, 259 are accepted here.
    EXPECT_TRUE(packwriter::layoutPack({{std::string(259, 'n'), bytesOf("1")}}, error)) << error;
}

TEST(FolderSource, CollectsEveryFileUnderItsBareNameButTheExcluded) {
    testing_support::TempDir dir;
    dir.write("tables/viewstring.csv", "v");
    dir.write("tables/deep/stage001.json", "{}");
    dir.write("top.plist", "p");
    dir.write("CMakeLists.txt", "skip");
    dir.write("README.md", "skip");
    std::string error;
    const auto files = packwriter::collectFolder(dir.path(), {"CMakeLists.txt", "README*"}, error);
    ASSERT_TRUE(files) << error;
    std::vector<std::string> names;
    for (const auto& file : *files) {
        names.push_back(file.name);
    }
    // Sorted first, so the test does not depend on the order in which the folder is walked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"stage001.json", "top.plist", "viewstring.csv"}));
}

TEST(FolderSource, RefusesABareNameFoundTwice) {
    testing_support::TempDir dir;
    dir.write("one/a.csv", "1");
    dir.write("two/a.csv", "2");
    std::string error;
    EXPECT_FALSE(packwriter::collectFolder(dir.path(), {}, error));
    EXPECT_NE(error.find("repeated file name a.csv"), std::string::npos) << error;
    // Both paths must be in the message, because the bare name alone does not tell which files
    // clash.
    EXPECT_NE(error.find("one/a.csv"), std::string::npos) << error;
    EXPECT_NE(error.find("two/a.csv"), std::string::npos) << error;
    EXPECT_FALSE(packwriter::collectFolder(dir.file("none"), {}, error));
}

}  // namespace
