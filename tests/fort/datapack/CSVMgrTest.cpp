/*
 * Checks that the two version numbers survive a trip through main.dat and that named files land in
 * the writable folder. The store is a singleton, so the values set by one test would reach the
 * next if the fixture did not reload it from an empty folder first.
 */
#include "fort/datapack/CSVMgr.h"

#include <gtest/gtest.h>

#include "DataPackFixture.h"
#include "support/LogCapture.h"

namespace {

using datapack_fixtures::DataPackTest;

using CSVMgrTest = DataPackTest;

TEST_F(CSVMgrTest, VersionsStartAtZeroOnANewDevice) {
    EXPECT_EQ(versions().csvVersion(), 0);
    EXPECT_EQ(versions().jsonVersion(), 0);
}

TEST_F(CSVMgrTest, MainDatHoldsBothVersionsLittleEndian) {
    versions().setCsvVersion(7);
    versions().setJsonVersion(-2);
    ASSERT_TRUE(versions().saveAll());

    // The length of 8 is needed because the literal holds zero bytes. The value -2 is stored as
    // 0xfffffffe, lowest byte first.
    EXPECT_EQ(writableFile("main.dat"), std::string("\x07\0\0\0\xfe\xff\xff\xff", 8));
    // Both values are zeroed in memory so that 7 and -2 can only come back from the file.
    versions().setCsvVersion(0);
    versions().setJsonVersion(0);
    versions().loadAll();
    EXPECT_EQ(versions().csvVersion(), 7);
    EXPECT_EQ(versions().jsonVersion(), -2);
}

TEST_F(CSVMgrTest, AMainDatOfTheWrongSizeGivesZeroVersions) {
    for (const std::string& contents : {std::string(""), std::string("\x07\0\0\0", 4), std::string(9, '\x01')}) {
        SCOPED_TRACE(contents.size());
        roots().writable().write("main.dat", contents);
        // A non-zero start shows that a refused file resets the version instead of leaving it
        // alone.
        versions().setCsvVersion(3);
        testing_support::LogCapture log;
        versions().loadAll();
        EXPECT_EQ(versions().csvVersion(), 0);
        EXPECT_EQ(versions().jsonVersion(), 0);
        EXPECT_TRUE(log.contains("main.dat refused"));
    }
}

TEST_F(CSVMgrTest, SaveReplacesABareFileAndRefusesPaths) {
    const std::uint8_t bytes[] = {1, 0, 2};
    ASSERT_TRUE(versions().save("csv.mpg", bytes, sizeof bytes));
    EXPECT_EQ(writableFile("csv.mpg"), std::string("\x01\0\x02", 3));
    ASSERT_TRUE(versions().save("note.txt", "text"));
    EXPECT_EQ(writableFile("note.txt"), "text");

    for (const char* name : {"../csv.mpg", "sub/csv.mpg", "", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(versions().save(name, bytes, sizeof bytes));
    }
}

}  // namespace
