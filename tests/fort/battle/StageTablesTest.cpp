/*
 * Checks the tables of the campaign map and of the defence stages, and the layout files that
 * belong to map stages. Most tests load a small table from text and look up its rows by id. For
 * defence stages they also follow the running stage from its start to the end of its drop. The
 * last test reads the shipped data, so a bad row or an absent layout there fails here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "fort/table/TableText.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/MapMgr.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/TempDir.h"

namespace {

using fort::DefenceStageMgr;
using fort::MapMgr;

// Reads in binary mode, so the bytes arrive unchanged. A file that cannot be opened gives an empty
// text.
std::string starterText(const std::string& path) {
    std::ifstream file(testing_support::sourceDir() + "/data/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(StageTablesTest, TheCampaignMapKeepsTheFirstRowOfAnId) {
    MapMgr map;
    testing_support::LogCapture log;
    table_test::loadText(map, "id,x,y,name,gold,oil,heroid\n"
                              "1,120,400,黄巾之乱,500,600,0\n"
                              "2,260,360,虎牢关,800,900,100011\n"
                              "1,1,1,again,1,1,1\n"
                              ",5,5,no id,0,0,0\n");
    // Four rows go in and two stages come out: the second row with id 1 and the row without an id
    // are dropped.
    ASSERT_EQ(map.stages().size(), 2u);
    const fort::MapUIInfo* first = map.getNode(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "黄巾之乱");
    EXPECT_EQ(first->x, 120);
    EXPECT_EQ(first->y, 400);
    EXPECT_EQ(first->gold, 500);
    EXPECT_EQ(first->oil, 600);
    EXPECT_EQ(first->stars, 0);
    EXPECT_EQ(map.getNode(2)->heroid, 100011);
    EXPECT_EQ(map.getNode(3), nullptr);
    EXPECT_TRUE(log.contains("repeats stage 1")) << log.text();
}

TEST(StageTablesTest, AStageLayoutIsReadByItsPaddedNumber) {
    EXPECT_EQ(MapMgr::stageFileName(12), "stage012.json");
    EXPECT_EQ(MapMgr::stageFileName(7), "stage007.json");
    EXPECT_EQ(MapMgr::stageFileName(123), "stage123.json");

    testing_support::ScopedFileRoots roots;
    // The length is given because the text has a zero byte inside: 25 bytes of JSON, the zero and
    // "tail" make 30. Without it the string would end at the zero.
    roots.assets().write("stage012.json", std::string("{\"cid\":\"cmbmsg\",\"nums\":0}\0tail", 30));
    EXPECT_EQ(MapMgr::loadStage(12).size(), 30u);  // every byte the file has
    testing_support::LogCapture quiet;
    EXPECT_EQ(MapMgr::loadStage(13), "");
}

// 27 columns: the id, six pairs of soldier id and number, and seven pairs of hero id and level.
const char* const kDefenceHeader =
    "id,sid0,snums0,sid1,snums1,sid2,snums2,sid3,snums3,sid4,snums4,sid5,snums5,"
    "hid0,hlevel0,hid1,hlevel1,hid2,hlevel2,hid3,hlevel3,hid4,hlevel4,hid5,hlevel5,hid6,hlevel6\n";

TEST(StageTablesTest, ADefenceStagePlaysItsRowAndItsWavesAreSpentOnce) {
    DefenceStageMgr stages;
    table_test::loadText(stages, std::string(kDefenceHeader) +
                                     "1,10101,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
                                     "3,10101,2,10201,4,0,0,0,0,0,0,10601,1,30101,2,0,0,0,0,0,0,0,0,0,0,30201,5\n");
    // The stage is asked for as 1003 and runs the row with id 3.
    stages.startStage(1003);
    const fort::DefenceStageInfo& running = stages.runningStage();
    EXPECT_EQ(running.id, 3);
    EXPECT_EQ(running.soldierIds[1], 10201);
    EXPECT_EQ(running.soldierNums[1], 4);
    EXPECT_EQ(running.soldierIds[5], 10601);
    EXPECT_EQ(running.heroIds[0], 30101);
    EXPECT_EQ(running.heroLevels[0], 2);
    EXPECT_EQ(running.heroIds[6], 30201);
    EXPECT_EQ(running.heroLevels[6], 5);
    EXPECT_FALSE(stages.isEnd());

    // The end of the drop marks the running stage as over; nothing else in this test does so.
    stages.onDropSoldierEnd();
    EXPECT_TRUE(stages.isEnd());
    // The table's own row keeps its numbers for the next time.
    EXPECT_EQ(stages.getNode(3)->soldierNums[1], 4);

    // A stage without a row leaves the running row as it was.
    stages.startStage(1002);
    EXPECT_EQ(stages.runningStage().id, 3);
    EXPECT_TRUE(stages.isEnd());
    // Row 1 exists, so this start takes effect and the stage is no longer at its end.
    stages.startStage(1001);
    EXPECT_FALSE(stages.isEnd());
}

TEST(StageTablesTest, TheShippedTablesAndLayoutsReadWithoutAComplaint) {
    testing_support::LogCapture log;
    MapMgr map;
    table_test::loadText(map, starterText("tables/map.csv"));
    DefenceStageMgr defence;
    table_test::loadText(defence, starterText("tables/defencestage.csv"));
    EXPECT_TRUE(log.lines().empty()) << log.text();
    EXPECT_GE(map.stages().size(), 3u);
    EXPECT_GE(defence.stages().size(), 3u);
    // Each stage on the map needs a layout file under its own number. An absent one reads as an
    // empty text, which fails the search below.
    for (const auto& [id, stage] : map.stages()) {
        const std::string layout = starterText("stages/" + MapMgr::stageFileName(id));
        EXPECT_NE(layout.find("\"cmbmsg\""), std::string::npos) << id;
    }
}

}  // namespace
