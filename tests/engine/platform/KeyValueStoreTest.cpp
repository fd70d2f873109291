/*
 * Checks a store of typed values that lives in memory, goes to disk as a whole on flush(), and is
 * read back by a new store or by reload(). Reads give the default unless the key exists with the
 * type asked for. The damage tests edit the file's bytes and so depend on its layout: 8 bytes of
 * header with the entry count at offset 4, the entries in key order, then a checksum of 4 bytes.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <climits>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Bytes;
using engine::KeyValueStore;

const char* const kFile = "store.dat";

Bytes readStoreFile(const testing_support::ScopedFileRoots& roots) {
    const std::string text = roots.writable().read(kFile);
    return Bytes(text.begin(), text.end());
}

// Rewrites the checksum so that a damaged body is judged by its structure alone.
Bytes withChecksum(Bytes body) {
    // The checksum covers the whole body and is appended lowest byte first: 0x11223344 becomes 44
    // 33 22 11. It has to match the store's own form, or the cases built with it would stop at the
    // checksum and not reach the entries.
    const auto crc = static_cast<std::uint32_t>(crc32(0L, body.data(), static_cast<uInt>(body.size())));
    for (int shift = 0; shift < 32; shift += 8) {
        body.push_back(static_cast<std::uint8_t>(crc >> shift));
    }
    return body;
}

Bytes withoutChecksum(const Bytes& file) {
    // Needs a file of at least 4 bytes; a shorter one would put the end before the beginning.
    return Bytes(file.begin(), file.end() - 4);
}

TEST(KeyValueStore, KeepsEveryTypeAcrossAFlushAndAFreshStore) {
    testing_support::ScopedFileRoots roots;
    // The lengths are given because both texts contain a zero byte, at which a plain C string
    // would end. The key would shrink to "k", and the text to nothing.
    const std::string binaryKey("k\0\xff", 3);
    const std::string binaryText("\0\x01\x02\xfe", 4);
    {
        // The writing store is gone before the next one is made, so the values read below must
        // come from the file.
        KeyValueStore store(kFile);
        store.setInteger("uid", 1234567);
        store.setInteger("music", -1);
        store.setInteger("min", INT_MIN);
        store.setInteger("max", INT_MAX);
        store.setBool("shopTips1", true);
        store.setBool("shopTips2", false);
        store.setString("uname", "%E5%BC%A0%E4%B8%89");
        store.setString("玩家", "张三");
        store.setString(binaryKey, binaryText);
        store.setString("", "empty key");
        store.setString("blank", "");
        // Setting a key again with another type replaces the entry; afterwards it reads as a
        // string, and the integer read falls back to its default of 0.
        store.setInteger("replaced", 5);
        store.setString("replaced", "now a text");
        ASSERT_TRUE(store.flush());
    }
    const KeyValueStore store(kFile);
    EXPECT_EQ(store.getInteger("uid"), 1234567);
    EXPECT_EQ(store.getInteger("music"), -1);
    EXPECT_EQ(store.getInteger("min"), INT_MIN);
    EXPECT_EQ(store.getInteger("max"), INT_MAX);
    EXPECT_TRUE(store.getBool("shopTips1"));
    // The default differs from the stored value, so a lost entry would show.
    EXPECT_FALSE(store.getBool("shopTips2", true));
    EXPECT_EQ(store.getString("uname"), "%E5%BC%A0%E4%B8%89");
    EXPECT_EQ(store.getString("玩家"), "张三");
    EXPECT_EQ(store.getString(binaryKey), binaryText);
    EXPECT_EQ(store.getString(""), "empty key");
    EXPECT_EQ(store.getString("blank", "default"), "");
    EXPECT_EQ(store.getString("replaced"), "now a text");
    EXPECT_EQ(store.getInteger("replaced"), 0);
}

TEST(KeyValueStore, MissingKeysAndKeysOfAnotherTypeReadTheDefault) {
    testing_support::ScopedFileRoots roots;
    KeyValueStore store(kFile);
    // Types are not converted: the integer 7 does not read as a true bool, nor the string "1" as
    // an integer.
    store.setInteger("n", 7);
    store.setString("s", "1");
    EXPECT_EQ(store.getInteger("absent"), 0);
    EXPECT_FALSE(store.getBool("absent"));
    EXPECT_EQ(store.getString("absent"), "");
    EXPECT_EQ(store.getInteger("absent", 9), 9);
    EXPECT_FALSE(store.getBool("n"));
    EXPECT_EQ(store.getString("n"), "");
    EXPECT_EQ(store.getInteger("s"), 0);
}

TEST(KeyValueStore, WritesOnlyOnFlushAndLeavesNoTemporary) {
    testing_support::ScopedFileRoots roots;
    auto& files = engine::FileUtils::instance();
    KeyValueStore store(kFile);
    store.setInteger("uid", 1);
    // Setting a value does not touch the disk; the file first appears with the flush.
    EXPECT_FALSE(files.fileExists(store.fullPath()));
    ASSERT_TRUE(store.flush());
    EXPECT_TRUE(files.fileExists(store.fullPath()));
    EXPECT_FALSE(files.fileExists(store.fullPath() + ".tmp"));

    // Unflushed changes are lost on reload; flushed ones stay.
    store.setInteger("uid", 2);
    store.reload();
    EXPECT_EQ(store.getInteger("uid"), 1);
}

TEST(KeyValueStore, FlushIntoAMissingFolderFailsAndSaysSo) {
    testing_support::ScopedFileRoots roots;
    // Flushing does not create the folder, so the write fails, and this shows both in the result
    // and in the log.
    KeyValueStore store("no-such-folder/store.dat");
    store.setInteger("uid", 1);
    testing_support::LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("could not be written")) << log.text();
}

TEST(KeyValueStore, DamagedFileReadsAsEmptyAndIsReplacedOnTheNextFlush) {
    testing_support::ScopedFileRoots roots;
    {
        KeyValueStore store(kFile);
        store.setInteger("uid", 42);
        store.setBool("flag", true);
        ASSERT_TRUE(store.flush());
    }
    const Bytes good = readStoreFile(roots);
    const Bytes body = withoutChecksum(good);

    Bytes flipped = good;
    // Changes a single bit and leaves the old checksum in place, which a CRC is certain to detect.
    flipped[flipped.size() / 2] ^= 0x40;
    Bytes badBool = body;
    // Entries are in key order: "flag" (type, key length, key, value byte) first.
    const std::size_t flagValueAt = 8 + 1 + 4 + 4;
    // Confirms the offset before the byte is changed; should the layout change, the test stops
    // here and does not damage some other byte.
    ASSERT_EQ(badBool[flagValueAt], 1);
    badBool[flagValueAt] = 2;
    Bytes moreEntries = body;
    // The file holds two entries, numbered 0 and 1. With a count of 3 the reader looks for entry 2
    // and finds no bytes left.
    moreEntries[4] = 3;
    Bytes trailing = body;
    trailing.push_back(0);
    Bytes unknownType = body;
    // Offset 8 is the type byte of the first entry, so the reader gives up at entry 0.
    unknownType[8] = 9;

    struct Case {
        std::string label;
        Bytes file;
        std::string reason;
    };
    // The first four files keep what follows their damage as it is and fail before their entries
    // are judged. The other four get a fresh checksum, so that only the check of the entries can
    // refuse them.
    const std::vector<Case> cases = {
        {"empty", {}, "not a store file"},
        {"text", Bytes{'u', 'i', 'd', '=', '4', '2'}, "not a store file"},
        {"truncated", Bytes(good.begin(), good.end() - 1), "checksum mismatch"},
        {"flipped byte", flipped, "checksum mismatch"},
        {"count past the entries", withChecksum(moreEntries), "bad entry 2"},
        {"bytes after the entries", withChecksum(trailing), "bytes after the last entry"},
        {"unknown type", withChecksum(unknownType), "bad entry 0"},
        {"bool neither 0 nor 1", withChecksum(badBool), "bad entry 0"},
    };
    for (const auto& c : cases) {
        roots.writable().write(kFile, c.file);
        // Capturing has to begin before the store is made, so that the message about the damage is
        // caught whenever the file is read.
        testing_support::LogCapture log;
        KeyValueStore store(kFile);
        EXPECT_EQ(store.getInteger("uid"), 0) << c.label;
        EXPECT_TRUE(log.contains("damaged (" + c.reason + ")")) << c.label << ": " << log.text();
        // Damage must not block later use: the flush replaces the bad file, and a further store
        // reads the new value from it.
        store.setInteger("uid", 7);
        ASSERT_TRUE(store.flush()) << c.label;
        EXPECT_EQ(KeyValueStore(kFile).getInteger("uid"), 7) << c.label;
    }
}

}  // namespace
