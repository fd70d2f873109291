/*
 * Tests how requests are turned into journal bytes and back, and how normal.msg and normal1.msg
 * together yield a stored journal. Expected and damaged bytes are put together by hand from le and
 * the + operators, so the layout is stated independently of encodeJournal. The later tests go
 * through real files under ScopedFileRoots and also check what is logged. One rule runs through
 * them: records before the first damage are kept, and the stored count does not change which ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fort/net/JournalFiles.h"
#include "fort/net/RequestJournal.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using fort::JournalRecord;

const std::vector<JournalRecord> kThree = {
    {false, "buildingctrl3.php", "ctrl=1&bid=20301&x=11&y=13&msgnums=42&curtime=1700000025"},
    {true, "vellum_hero2ctrl2.php", "ctrl=2&bagid=501&station=3&msgnums=43"},
    {false, "clanctrl.php", "ctrl=10&chattype=0&chat=%E5%85%B5&msgnums=44"},
};

// Writes each value as four bytes, lowest first, whatever the byte order of the machine: 17
// becomes 11 00 00 00 in hex. The cast to unsigned comes before the shift so that negative lengths
// such as -4 give their plain bit pattern.
engine::Bytes le(std::initializer_list<std::int32_t> values) {
    engine::Bytes out;
    for (const std::int32_t value : values) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
        }
    }
    return out;
}

// Appends the characters alone, with no length or terminator, so a test has to state the length
// itself through le and can state a false one.
engine::Bytes operator+(engine::Bytes a, const std::string& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

engine::Bytes operator+(engine::Bytes a, const engine::Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RequestJournal, RecordsRoundTripInTheFixedLayout) {
    const engine::Bytes bytes = fort::encodeJournal(kThree);
    // isPost, path length, path, params length, params: no header, no padding.
    const engine::Bytes first = le({0, 17}) + "buildingctrl3.php" +
                               le({static_cast<std::int32_t>(kThree[0].params.size())}) + kThree[0].params;
    // A round trip alone would also pass if encoder and decoder shared a wrong layout, so the
    // first record is compared with bytes built by hand.
    EXPECT_EQ(engine::Bytes(bytes.begin(), bytes.begin() + static_cast<long>(first.size())), first);
    const fort::DecodedJournal decoded = fort::decodeJournal(bytes.data(), bytes.size());
    EXPECT_EQ(decoded.records, kThree);
    EXPECT_EQ(decoded.damage, "");
    EXPECT_EQ(fort::encodeJournalCount(3), le({3}));
}

TEST(RequestJournal, ADamagedRecordEndsTheReadAndKeepsTheOnesBefore) {
    const engine::Bytes good = fort::encodeJournal({kThree[0]});
    struct Case {
        const char* label;
        engine::Bytes tail;
    };
    // The first six cases have lengths that are negative or reach past the bytes that belong to
    // them. The 2147483647 is the largest 32-bit length, so adding it to an offset in 32 bits
    // would overflow. In the last four the lengths are true and the content is at fault:
    // "../../x.php" really has 11 bytes.
    const Case cases[] = {
        {"cut inside a number", le({1}) + engine::Bytes{7, 0}},
        {"cut inside the path", le({0, 17}) + "buildingctrl3"},
        {"a path length past the file", le({0, 1000}) + "abc"},
        {"a negative path length", le({0, -4}) + "abcd"},
        {"a negative params length", le({0, 3}) + "a.b" + le({-1})},
        {"a params length past the file", le({0, 3}) + "a.b" + le({2147483647}) + "ctrl=1"},
        {"a path that is no script", le({0, 11}) + "../../x.php" + le({6}) + "ctrl=1"},
        {"an empty path", le({0, 0}) + le({6}) + "ctrl=1"},
        {"params with a space", le({0, 5}) + "a.php" + le({8}) + "ctrl=1 x"},
        {"params with a line break", le({0, 5}) + "a.php" + le({8}) + "ctrl=1\nx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An intact record follows the damage and must not be returned: records are found only
        // through the lengths before them, so nothing marks where the next one starts.
        const engine::Bytes bytes = good + c.tail + fort::encodeJournal({kThree[1]});
        const fort::DecodedJournal decoded = fort::decodeJournal(bytes.data(), bytes.size());
        EXPECT_EQ(decoded.records, std::vector<JournalRecord>{kThree[0]});
        EXPECT_NE(decoded.damage, "");
    }
}

// The cap is applied on decoding: five records too many are encoded, and the decoder stops at
// kMaxJournalRecords and reports damage.
TEST(RequestJournal, NoMoreRecordsThanAJournalHolds) {
    const std::vector<JournalRecord> many(fort::kMaxJournalRecords + 5, {false, "a.php", "ctrl=1"});
    const engine::Bytes bytes = fort::encodeJournal(many);
    const fort::DecodedJournal decoded = fort::decodeJournal(bytes.data(), bytes.size());
    EXPECT_EQ(decoded.records.size(), fort::kMaxJournalRecords);
    EXPECT_NE(decoded.damage, "");
}

TEST(JournalFiles, BothFilesAreWrittenAndReadBack) {
    testing_support::ScopedFileRoots roots;
    ASSERT_TRUE(fort::writeJournalFiles(kThree));
    // The explicit length 4 keeps the zero bytes, which would otherwise end the string after its
    // first byte.
    EXPECT_EQ(roots.writable().read("normal1.msg"), std::string("\x03\0\0\0", 4));
    const fort::StoredJournal stored = fort::readJournalFiles();
    EXPECT_EQ(stored.records, kThree);
    EXPECT_EQ(stored.count, 3);
    ASSERT_TRUE(fort::writeJournalFiles({}));
    EXPECT_EQ(roots.writable().read("normal.msg"), "");
    EXPECT_TRUE(fort::readJournalFiles().records.empty());
}

TEST(JournalFiles, TheIntactRecordsAreTheJournalWhateverTheCountSays) {
    const engine::Bytes records = fort::encodeJournal(kThree);
    struct Case {
        const char* label;
        // nullopt leaves the file out, while empty Bytes create a file of no length; a missing
        // file is logged only if the other one exists.
        std::optional<engine::Bytes> normal;
        std::optional<engine::Bytes> count;
        std::size_t kept;
        bool logged;
    };
    const Case cases[] = {
        {"no files", std::nullopt, std::nullopt, 0, false},
        {"an empty journal", engine::Bytes{}, le({0}), 0, false},
        {"a count past the records", records, le({5}), 3, true},
        {"a count short of them (a crash between the writes)", records, le({1}), 3, true},
        {"records but no count file", records, std::nullopt, 3, true},
        {"a count but no records", std::nullopt, le({3}), 0, true},
        {"a negative count", records, le({-7}), 3, true},
        {"a count file of the wrong size", records, le({3, 3}), 3, true},
        {"a truncated last record", engine::Bytes(records.begin(), records.end() - 4), le({3}), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::ScopedFileRoots roots;
        if (c.normal) {
            roots.writable().write("normal.msg", *c.normal);
        }
        if (c.count) {
            roots.writable().write("normal1.msg", *c.count);
        }
        // Capture starts after the files are written, so only what the read itself logs is
        // counted.
        testing_support::LogCapture log;
        const fort::StoredJournal stored = fort::readJournalFiles();
        EXPECT_EQ(stored.records.size(), c.kept);
        EXPECT_EQ(std::vector<JournalRecord>(kThree.begin(), kThree.begin() + static_cast<long>(c.kept)),
                  stored.records);
        EXPECT_EQ(!log.lines().empty(), c.logged) << log.text();
    }
}

TEST(JournalFiles, AFileTooLargeForAJournalIsNotRead) {
    testing_support::ScopedFileRoots roots;
    roots.writable().write("normal.msg", std::string(fort::kMaxJournalFileBytes + 1, 'x'));
    testing_support::LogCapture log;
    EXPECT_TRUE(fort::readJournalFiles().records.empty());
    // A run of x would not decode into records anyway, so the empty result proves little; the
    // logged reason shows that the size was what stopped it.
    EXPECT_TRUE(log.contains("more than a journal holds")) << log.text();
}

}  // namespace
