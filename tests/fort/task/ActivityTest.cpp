// The activity table, its stage grid, the condition keys and the claimable
// count, and the server's progress message.
#include <gtest/gtest.h>
#include <json/value.h>

#include <climits>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "fort/state/LogicInfo.h"
#include "fort/task/ActivityMgr.h"
#include "support/LogCapture.h"

namespace {

using fort::ActivityInfo;
using fort::ActivityMgr;
using task_test::FakeProgress;

// type0 is the group and type1 the line within it. Each stage has up to two conditions, valtype0
// with val0 and valtype1 with val1; an empty second key means there is only one.
const std::string kHeader =
    "id,type0,type1,name0,name1,valtype0,valtype1,val0,val1,gold,oil,gems,hun,exp\n";

// Level-up line (0, 1) with two stages; board line 1 with three stages
// (listed out of id order), line 2 with one, line 3 with one on an unknown
// key; a line 5 after a gap that init never reaches.
const std::string kLines = kHeader +
    "1,0,1,升级,升级,playerlevel,,1,0,100,200,3,0,0\n"
    "2,0,1,升级,升级,playerlevel,,2,0,150,250,4,0,0\n"
    "13,1,1,大本营,大本营三,baselevel,playerlevel,3,5,0,0,0,0,0\n"
    "11,1,1,大本营,大本营一,baselevel,playerlevel,1,1,1000,0,0,0,0\n"
    "12,1,1,大本营,大本营二,baselevel,playerlevel,2,3,0,1000,0,5,50\n"
    "21,1,2,城墙,城墙,wall3nums,,4,0,0,0,10,0,0\n"
    "31,1,3,未知,未知,nosuchkey,,0,0,0,0,1,0,0\n"
    "51,1,5,远,远,playerlevel,,1,0,0,0,1,0,0\n";

class ActivityTest : public testing::Test {
protected:
    // Parsing sizes the stage grid; init() then counts the stages of each board line, so it has to
    // run after the rows are in.
    void SetUp() override {
        task_test::parse(activities, kLines);
        activities.init();
    }

    ActivityMgr activities;
    FakeProgress progress;
};

TEST_F(ActivityTest, LinesAndTheirStages) {
    EXPECT_EQ(activities.m_maxType0, 1);
    EXPECT_EQ(activities.m_maxType1, 5);
    ASSERT_EQ(activities.m_stages.size(), 1u);
    // Group 0 has no row in the grid, so the single row belongs to group 1. It is as wide as the
    // highest line number, 5, and every line starts at stage 1.
    EXPECT_EQ(activities.m_stages[0], std::vector<int>(5, 1));
    EXPECT_EQ(activities.m_stageCounts, (std::vector<int>{3, 1, 1}));

    std::vector<ActivityInfo> line = {ActivityInfo()};  // appended to, not cleared
    activities.getActivityInfo(1, 1, line);
    ASSERT_EQ(line.size(), 4u);
    // Stages come out in id order although the table lists 13 first.
    EXPECT_EQ(line[1].id, 11);
    EXPECT_EQ(line[2].id, 12);
    EXPECT_EQ(line[3].id, 13);
    EXPECT_EQ(line[2].name1, "大本营二");
    EXPECT_EQ(line[2].oil, 1000);
    EXPECT_EQ(line[2].hun, 5);
    EXPECT_EQ(line[2].exp, 50);
    EXPECT_EQ(activities.getNode(2)->gems, 4);
    EXPECT_EQ(activities.getNode(99), nullptr);
}

TEST_F(ActivityTest, ConditionKeys) {
    progress.level = 7;
    progress.heroLevel = 4;
    progress.skillLevel = 3;
    progress.defences = 12;
    // working() adds a finished building and building() one under upgrade, which counts at the
    // level below its id. Level keys take the highest level, so the gold mines 1, 4 and 2 give 4.
    // Number keys for mines and housings leave out those under upgrade, so the same mines count as
    // 2.
    progress.working(20103).building(20105)   // town hall upgrading to 5: counts as 4
        .working(30202).working(30101).building(30102).working(30103)
        .working(20501).working(20504).building(20502)
        .working(20301)
        .building(10304)                      // a wall upgrading from 3 to 4
        .working(10304).working(10301).working(10302);
    struct Case {
        std::string key;
        int value;
    };
    const std::vector<Case> cases = {
        {"playerlevel", 7},       {"baselevel", 4},       {"herolevel", 4},
        {"skilllevel", 3},        {"barracklevel", 2},    {"troophousinglevel", 3},
        {"troophousingnums", 2},  {"goldminenums", 2},    {"elixirpumpnums", 1},
        {"goldminelevel", 4},     {"elixirpumplevel", 1}, {"defensewin", 12},
        {"wall1nums", 4},         {"wall2nums", 3},       {"wall3nums", 2},
        {"wall4nums", 1},         {"wall5nums", 0},       {"wall9nums", 0},
        {"wall10nums", 0},        {"PlayerLevel", 0},     {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(activities.getTypeVal(c.key), c.value) << c.key;
    }
}

// With nothing built the base level is 0, while hero and skill levels do not fall below 1.
TEST_F(ActivityTest, WithoutBuildingsOrCardsTheLevelsAreTheirFloor) {
    EXPECT_EQ(activities.getTypeVal("baselevel"), 0);
    EXPECT_EQ(activities.getTypeVal("herolevel"), 1);
    EXPECT_EQ(activities.getTypeVal("skilllevel"), 1);
}

TEST_F(ActivityTest, ClaimableLinesAtTheirCurrentStage) {
    struct Case {
        const char* what;
        int level;
        int townHall;
        std::vector<int> stages;  // lines 1 to 3 of the board
        int claimable;
    };
    const std::vector<Case> cases = {
        // Line 3's unknown key reads 0 and its target is 0: always met.
        {"first stages", 1, 20101, {1, 1, 1}, 2},
        {"second stage needs level 3", 2, 20102, {2, 1, 1}, 1},
        {"second stage met", 3, 20102, {2, 1, 1}, 2},
        {"both conditions of the third stage", 5, 20103, {3, 1, 1}, 2},
        {"first condition short", 9, 20102, {3, 1, 1}, 1},
        {"every stage claimed", 9, 20109, {4, 2, 2}, 0},
    };
    for (const Case& c : cases) {
        // A fresh player for each case keeps one case's town hall from raising the level in the
        // next.
        FakeProgress player;
        player.level = c.level;
        player.working(c.townHall);
        for (int line = 1; line <= 3; ++line) {
            ASSERT_TRUE(activities.setStage(1, line, c.stages[static_cast<std::size_t>(line - 1)]));
        }
        EXPECT_EQ(activities.getAwardNums(), c.claimable) << c.what;
    }
}

TEST_F(ActivityTest, StageGridRefusesWhatIsOutsideIt) {
    testing_support::LogCapture log;
    EXPECT_FALSE(activities.setStage(0, 1, 2));  // the level-up group has no row
    EXPECT_FALSE(activities.setStage(2, 1, 2));
    EXPECT_FALSE(activities.setStage(1, 6, 2));
    // Stages start at 1, which leaves 0 free as the answer of getStage for a place outside the
    // grid.
    EXPECT_FALSE(activities.setStage(1, 1, 0));
    EXPECT_EQ(activities.getStage(1, 0), 0);
    EXPECT_EQ(activities.getStage(2, 1), 0);
    EXPECT_TRUE(activities.advanceStage(1, 2));
    EXPECT_EQ(activities.getStage(1, 2), 2);
    ASSERT_TRUE(activities.setStage(1, 2, INT_MAX));
    // Advancing from INT_MAX would overflow, so it is refused and the stage stays.
    EXPECT_FALSE(activities.advanceStage(1, 2));
    EXPECT_EQ(activities.getStage(1, 2), INT_MAX);
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(ActivityTest, ReloadGrowsTheGridAndKeepsItsStages) {
    ASSERT_TRUE(activities.setStage(1, 2, 3));
    task_test::parse(activities, kHeader +
                                     "11,1,1,新,新,playerlevel,,99,0,0,0,0,0,0\n"
                                     "61,2,6,新组,新组,playerlevel,,1,0,0,0,0,0,0\n");
    EXPECT_EQ(activities.m_maxType0, 2);
    EXPECT_EQ(activities.m_maxType1, 6);
    ASSERT_EQ(activities.m_stages.size(), 2u);
    EXPECT_EQ(activities.m_stages[0], (std::vector<int>{1, 3, 1, 1, 1, 1}));
    EXPECT_EQ(activities.m_stages[1], std::vector<int>(6, 1));
    EXPECT_EQ(activities.getNode(11)->val0, 1);                    // known ids keep their rows
    EXPECT_EQ(activities.m_stageCounts, (std::vector<int>{3, 1, 1}));  // not rebuilt
}

TEST(ActivityTable, RowsOutsideTheGridBoundAreRefused) {
    testing_support::LogCapture log;
    ActivityMgr activities;
    task_test::parse(activities, kHeader +
                                     "1,1,1,a,a,,,0,0,0,0,0,0,0\n"
                                     "2,1,2000000000,b,b,,,0,0,0,0,0,0,0\n"
                                     "3,-1,1,c,c,,,0,0,0,0,0,0,0\n"
                                     "4,17,1,d,d,,,0,0,0,0,0,0,0\n");
    // The bound is applied before a row can affect the maxima. Otherwise the second row alone
    // would ask for a grid of two billion lines.
    EXPECT_EQ(activities.m_rows.size(), 1u);
    EXPECT_EQ(activities.m_maxType0, 1);
    EXPECT_EQ(activities.m_maxType1, 1);
    EXPECT_TRUE(log.contains("outside the table"));
}

TEST(ActivityMessage, ClaimedCountsBecomeCurrentStages) {
    testing_support::LogCapture log;
    // The message goes through LogicInfo to the singleton, so a local table would not see it. Its
    // grid is emptied as well because loading keeps existing stages.
    ActivityMgr& activities = ActivityMgr::getSingleton();
    activities.release();
    activities.m_stages.clear();
    task_test::parse(activities, kLines);
    activities.init();
    // A stage the message does not mention, set to show that a missing key puts the line back to
    // 1.
    ASSERT_TRUE(activities.setStage(1, 4, 9));

    Json::Value message;
    message["cid"] = "useractivityinfo";
    message["t0-1t1-1"] = 3;     // every stage of line 1 claimed
    message["t0-1t1-2"] = "1";   // numbers read leniently
    message["t0-1t1-3"] = -2;    // refused: the line keeps its stage
    message["t0-1t1-5"] = INT_MAX;
    message["t0-0t1-1"] = 5;     // the level-up group is not in the grid
    fort::LogicInfo::getSingleton().onProc(message);
    EXPECT_EQ(activities.m_stages[0], (std::vector<int>{4, 2, 1, 1, 1}));  // line 4 had no key: 0 claimed
    EXPECT_TRUE(log.contains("t0-1t1-3"));
    EXPECT_TRUE(log.contains("t0-1t1-5"));

    FakeProgress progress;
    progress.level = 99;
    progress.working(20109).working(10309).working(10309).working(10309).working(10309);
    EXPECT_EQ(activities.getAwardNums(), 1);  // line 1 is done; line 2 has no second stage; line 3 met
    activities.release();
    activities.m_stages.clear();
    activities.m_stageCounts.clear();
}

}  // namespace
