/*
 * Loads small skill tables from text in memory and checks what can be looked up afterwards and
 * what the load writes to the log. Each test fills its own SkillMgr, so no rows carry over between
 * tests. Where a message is expected, the LogCapture is created before the load so that it is
 * listening when the message comes.
 */
#include <gtest/gtest.h>

#include <string>

#include "fort/skill/SkillMgr.h"
#include "support/LogCapture.h"

namespace {

// The second row repeats id 1000100 under another name and with zeros, so a lookup shows which of
// the two was kept.
const std::string kSkills =
    "skillid,name,info,needlevel,per,per_begin,att_name,att_layer,att_type,eff_name,eff_layer,eff_type,cd,"
    "bvalue1,bvalue2,btime1,delay\n"
    "1000100,横扫,对周围敌人造成伤害,1,2,3,att01,1,2,eff01,2,1,8000,150,3,2000,300\n"
    "1000100,copy,,0,0,0,,0,0,,0,0,0,0,0,0,0\n"
    "1000200,鼓舞,,0,0,0,,0,0,,0,0,0,0,0,0,0\n";

TEST(SkillTable, ReadsRowsAndKeepsTheFirstOfAnId) {
    fort::SkillMgr table;
    table.reloadFromMem(kSkills.data(), kSkills.size());
    const fort::SkillInfo* const row = table.getNode(1000100);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, "横扫");
    EXPECT_EQ(row->info, "对周围敌人造成伤害");
    EXPECT_EQ(row->att_name, "att01");
    EXPECT_EQ(row->eff_name, "eff01");
    EXPECT_EQ(std::vector<int>({row->needlevel, row->per, row->per_begin, row->att_layer, row->att_type, row->eff_layer,
                                row->eff_type, row->cd, row->bvalue1, row->bvalue2, row->btime1, row->delay}),
              std::vector<int>({1, 2, 3, 1, 2, 2, 1, 8000, 150, 3, 2000, 300}));
    EXPECT_EQ(table.getNode(1000200)->name, "鼓舞");
    EXPECT_EQ(table.getNode(1000101), nullptr);
    table.release();
    EXPECT_EQ(table.getNode(1000100), nullptr);
}

TEST(SkillTable, ADelayBelowZeroIsReadAsZeroAndLogged) {
    testing_support::LogCapture log;
    fort::SkillMgr table;
    // The + 1 keeps the header's line break, so the new row starts on its own line.
    const std::string text = kSkills.substr(0, kSkills.find('\n') + 1) +
                             "1000300,x,,0,0,0,,0,0,,0,0,0,0,0,0,-250\n";
    table.reloadFromMem(text.data(), text.size());
    ASSERT_NE(table.getNode(1000300), nullptr);
    EXPECT_EQ(table.getNode(1000300)->delay, 0);
    EXPECT_TRUE(log.contains("delay -250")) << log.text();
}

// A column missing from the header is logged by name, yet the row is still kept and its number
// reads as 0.
TEST(SkillTable, EveryColumnIsExpected) {
    testing_support::LogCapture log;
    fort::SkillMgr table;
    const std::string text = "skillid,name\n1000300,x\n";
    table.reloadFromMem(text.data(), text.size());
    EXPECT_TRUE(log.contains("no column \"cd\"")) << log.text();
    ASSERT_NE(table.getNode(1000300), nullptr);
    EXPECT_EQ(table.getNode(1000300)->cd, 0);
}

}  // namespace
