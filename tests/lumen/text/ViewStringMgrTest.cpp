/*
 * Checks how ViewStringMgr maps keys to texts: lookups before, between and after loads, with the
 * first row of a key winning.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumen/text/ViewStringMgr.h"

namespace {

void parse(lumen::ViewStringMgr& table, const std::string& text) {
    table.reloadFromMem(text.data(), text.size());
}

TEST(ViewStrings, MissingKeysGiveTheEmptyText) {
    lumen::ViewStringMgr table;
    EXPECT_EQ(table.getValue("buildname"), "");  // before loading
    parse(table, "key,value\nbuildname,%s（%d级）\n");
    EXPECT_EQ(table.getValue("buildname"), "%s（%d级）");
    EXPECT_EQ(table.getValue("nothing"), "");
    EXPECT_EQ(table.getValue(""), "");
}

TEST(ViewStrings, FirstRowOfAKeyWinsAcrossLoads) {
    lumen::ViewStringMgr table;
    parse(table, "key,value\r\na,first\r\na,second\r\n");
    // Kept as a reference, since the address is compared after the second parse.
    const std::string& held = table.getValue("a");
    parse(table, "key,value\nb,new\na,replaced\n");
    EXPECT_EQ(table.getValue("a"), "first");
    EXPECT_EQ(&table.getValue("a"), &held);  // stays valid while the table lives
    EXPECT_EQ(table.getValue("b"), "new");
}

// The row "y,v2" ends before the key column, so it is skipped and its value "v2" does not become a
// key. "k3" has a key but an empty value, which reads the same as a missing key.
TEST(ViewStrings, ColumnsAreFoundByNameAndShortRowsSkipped) {
    lumen::ViewStringMgr table;
    parse(table, "note,value,key\nx,有值,k1\ny,v2\nz,,k3\n");
    EXPECT_EQ(table.getValue("k1"), "有值");
    EXPECT_EQ(table.getValue("v2"), "");
    EXPECT_EQ(table.getValue("k3"), "");
}

}  // namespace
