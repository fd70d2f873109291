/*
 * Loads a small unit table from text and checks the lookups by id: the first row of a repeated id
 * wins, a row without an id is logged and left out, and an unknown id gives null or 0 hit points.
 */
#include <gtest/gtest.h>

#include <string>

#include "fort/unit/PersonMgr.h"
#include "support/LogCapture.h"

namespace {

TEST(UnitTable, RowsByIdWithTheirTrainingMoney) {
    fort::PersonMgr table;
    const std::string text =
        "ID,Name,Hitpoints,TrainingResource,frames2,frames2Time,res002,needexp\n"
        "10101,兵,45,Elixir,8,100,sheet2,0\n"
        "10102,兵,50,elixir,,,,\n"
        "10103,兵,55,Gold,,,,\n"
        "10104,兵,60,,,,,\n"
        "10101,copy,1,Elixir,,,,\n"
        ",nameless,5,,,,,\n";
    testing_support::LogCapture log;
    table.reloadFromMem(text.data(), text.size());
    // Only the exact spelling "Elixir" gives 2. The lower-case word, "Gold" and an empty cell all
    // give 0. Hit points of 45 for 10101 show that the later copy, with 1, changed nothing.
    const struct {
        int id, hitpoints, money;
    } cases[] = {{10101, 45, 2}, {10102, 50, 0}, {10103, 55, 0}, {10104, 60, 0}};
    for (const auto& c : cases) {
        ASSERT_NE(table.getSoldierInfo(c.id), nullptr) << c.id;
        EXPECT_EQ(table.getSoldierInfo(c.id)->TrainingResource, c.money) << c.id;
        EXPECT_EQ(table.getFullHP(c.id), c.hitpoints) << c.id;
    }
    const fort::SoldierInfo& first = *table.getSoldierInfo(10101);
    EXPECT_EQ(first.frames[2], 8);
    EXPECT_EQ(first.framesTime[2], 100);
    EXPECT_EQ(first.res[1], "sheet2");
    EXPECT_EQ(table.getSoldierInfo(99999), nullptr);
    EXPECT_EQ(table.getFullHP(99999), 0);
    EXPECT_EQ(table.getSoldierInfo(0), nullptr);
    EXPECT_TRUE(log.contains("row 6 has no ID")) << log.text();
}

}  // namespace
