/*
 * Follows a received pack from its Base32 text to the file on disk, the pack reader, the version
 * number and the loaded tables. The fixture puts a base pack in place and loads one probe table
 * from it, then each test applies an update and looks at all of these places. Refused or
 * unwritable packs must leave the earlier state standing. The last test replays a program start to
 * show what is kept on disk and what lives only in memory.
 */
#include "fort/datapack/DataPackUpdate.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DataPackFixture.h"
#include "fort/datapack/CSVMgr.h"
#include "support/LogCapture.h"

namespace {

using datapack_fixtures::base32Of;
using datapack_fixtures::DataPackTest;
using datapack_fixtures::packOf;
using datapack_fixtures::ProbeTable;
using datapack_fixtures::textOf;
using fort::applyDataPack;
using fort::DataPackResult;

class DataPackUpdateTest : public DataPackTest {
protected:
    DataPackUpdateTest() {
        // The base pack has to be in the reader before the table loads, since the table takes its
        // text from there. This load brings the probe's count to 1, which the tests below build
        // on.
        putBasePack({{"probe.csv", "value\nbase\n"}, {"stage001.json", "{\"from\":\"base\"}"}});
        m_table.load("probe.csv");
    }

    // Asks the reader directly, so the result shows which pack is in force even when no table has
    // been reloaded.
    std::string served(const std::string& name) const {
        const auto bytes = reader().getFileData(name, "rb");
        return bytes ? textOf(*bytes) : std::string("<none>");
    }

    ProbeTable m_table;
};

TEST_F(DataPackUpdateTest, ATablePackIsWrittenTakenAndEveryTableReloaded) {
    const engine::Bytes pack = packOf({{"probe.csv", "value\nupdated\n"}});

    EXPECT_EQ(applyDataPack("csv", 7, base32Of(pack)), DataPackResult::Applied);

    // The file holds the pack, possibly followed by one zero byte.
    const std::string stored = writableFile("csv.mpg");
    ASSERT_GE(stored.size(), pack.size());
    EXPECT_LE(stored.size(), pack.size() + 1);
    EXPECT_EQ(stored.substr(0, pack.size()), textOf(pack));
    EXPECT_EQ(versions().csvVersion(), 7);
    EXPECT_EQ(versions().jsonVersion(), 0);
    EXPECT_EQ(served("probe.csv"), "value\nupdated\n");
    EXPECT_EQ(m_table.value, "updated");
    // One load came from the fixture's constructor and the second from the update.
    EXPECT_EQ(m_table.loads, 2);
}

TEST_F(DataPackUpdateTest, AJsonPackIsTakenWithoutReloadingTables) {
    const engine::Bytes pack = packOf({{"stage001.json", "{\"from\":\"update\"}"}});

    EXPECT_EQ(applyDataPack("json", 3, base32Of(pack)), DataPackResult::Applied);

    EXPECT_EQ(versions().jsonVersion(), 3);
    EXPECT_EQ(versions().csvVersion(), 0);
    EXPECT_EQ(served("stage001.json"), "{\"from\":\"update\"}");
    EXPECT_EQ(m_table.loads, 1);
}

TEST_F(DataPackUpdateTest, RefusedPacksChangeNothing) {
    const engine::Bytes good = packOf({{"probe.csv", "value\nupdated\n"}});
    engine::Bytes cut = good;
    // Half of a valid pack still decodes as Base32, so the refusal has to come from the pack
    // check.
    cut.resize(good.size() / 2);
    const struct {
        const char* what;
        std::string name;
        std::string text;
        DataPackResult result;
    } cases[] = {
        {"an unknown pack name", "png", base32Of(good), DataPackResult::UnknownName},
        {"an empty name", "", base32Of(good), DataPackResult::UnknownName},
        {"an empty text", "csv", "", DataPackResult::Refused},
        {"text that is no pack", "csv", "HELLOWORLDTHISISNOTAPACK", DataPackResult::Refused},
        {"a pack cut short", "csv", base32Of(cut), DataPackResult::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::LogCapture log;
        EXPECT_EQ(applyDataPack(c.name, 9, c.text), c.result);
        EXPECT_FALSE(log.lines().empty());
        // A refused pack must not reach the disk, where the next start would pick it up.
        EXPECT_FALSE(std::filesystem::exists(roots().writable().file("csv.mpg")));
        EXPECT_EQ(versions().csvVersion(), 0);
        EXPECT_EQ(served("probe.csv"), "value\nbase\n");
        EXPECT_EQ(m_table.loads, 1);
    }
}

TEST_F(DataPackUpdateTest, ARefusedPackKeepsThePackReceivedBefore) {
    ASSERT_EQ(applyDataPack("csv", 4, base32Of(packOf({{"probe.csv", "value\nfour\n"}}))), DataPackResult::Applied);
    const std::string before = writableFile("csv.mpg");

    EXPECT_EQ(applyDataPack("csv", 5, "NOTAPACKATALL"), DataPackResult::Refused);

    EXPECT_EQ(writableFile("csv.mpg"), before);
    EXPECT_EQ(versions().csvVersion(), 4);
    EXPECT_EQ(served("probe.csv"), "value\nfour\n");
}

TEST_F(DataPackUpdateTest, APackThatCannotBeWrittenDoesNotAdvanceItsVersion) {
    // A folder where the pack file belongs makes the write fail.
    std::filesystem::create_directory(roots().writable().file("csv.mpg"));
    versions().setCsvVersion(2);

    EXPECT_EQ(applyDataPack("csv", 8, base32Of(packOf({{"probe.csv", "value\neight\n"}}))),
              DataPackResult::NotWritten);

    // The version stays at 2, not 8, so it never claims a pack that is not stored.
    EXPECT_EQ(versions().csvVersion(), 2);
    EXPECT_EQ(m_table.value, "base");
    // The save and reload show that the old version is also the one that goes to disk.
    ASSERT_TRUE(versions().saveAll());
    versions().loadAll();
    EXPECT_EQ(versions().csvVersion(), 2);
}

TEST_F(DataPackUpdateTest, APackOnDiskIsInForceAtTheNextStartWhileItsVersionWaitsForTheVersionCheck) {
    // Only this save reaches main.dat, and it happens before the pack is applied. It therefore
    // holds 0 for the table pack and 5 for the JSON pack.
    versions().setJsonVersion(5);
    ASSERT_TRUE(versions().saveAll());
    ASSERT_EQ(applyDataPack("csv", 7, base32Of(packOf({{"probe.csv", "value\nseven\n"}}))),
              DataPackResult::Applied);

    // The program ends here, before an accepted version check; the next start:
    reader().clear();
    reader().initHead();
    EXPECT_TRUE(reader().loadFile("csv.mpg"));
    versions().loadAll();

    EXPECT_EQ(served("probe.csv"), "value\nseven\n");
    // Applying the pack set version 7 in memory only, so the reload brings back 0 although the new
    // pack is already being served.
    EXPECT_EQ(versions().csvVersion(), 0);
    EXPECT_EQ(versions().jsonVersion(), 5);
}

}  // namespace
