// The achievement steps and how a kind's star count names its current step.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ProgressFixture.h"
#include "fort/task/AchievementInfo.h"

namespace {

using fort::AchievementInfo;

// Covers the awkward cells: a repeated id, a signed number, a negative target, a level that is no
// number, and empty cells.
const char* const kSteps =
    "ID,LEVEL,NAME,INFO,EXP,GEM,VAL\n"
    "100,1,金库一,金库升到2级,10,5,2\n"
    "101,2,金库二,金库升到4级,20,10,4\n"
    "100,9,重复,重复,99,99,99\n"
    "1700,1,暗一,暗,30,+7,-3\n"
    "200,x,空,,,,\n";

TEST(AchievementTable, StepsByIdFirstRowKept) {
    AchievementInfo table;
    task_test::parse(table, kSteps);
    // Five rows give four steps, because the second row with id 100 is dropped.
    ASSERT_EQ(table.m_nodes.size(), 4u);
    const fort::AchievementNode* first = table.getNode(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LEVEL, 1);
    EXPECT_EQ(first->NAME, "金库一");
    EXPECT_EQ(first->INFO, "金库升到2级");
    EXPECT_EQ(first->EXP, 10);
    EXPECT_EQ(first->GEM, 5);
    EXPECT_EQ(first->VAL, 2);
    EXPECT_EQ(table.getNode(1700)->GEM, 7);
    EXPECT_EQ(table.getNode(1700)->VAL, -3);
    // An empty number cell reads as 0 and does not cost the row its place.
    EXPECT_EQ(table.getNode(200)->VAL, 0);
    EXPECT_EQ(table.getNode(102), nullptr);

    // A reload adds new IDs; known ones keep their values.
    task_test::parse(table, "ID,VAL\n101,77\n102,8\n");
    EXPECT_EQ(table.getNode(101)->VAL, 4);
    EXPECT_EQ(table.getNode(102)->VAL, 8);
}

TEST(AchievementTable, CurrentStepOfAKind) {
    AchievementInfo table;
    task_test::parse(table, kSteps);
    struct Case {
        int kind;
        int stars;
        int id;  // 0: none
    };
    // The current step has the id (kind + 1) * 100 + stars: kind 0 with 1 star is 101, kind 16
    // with none is 1700. A count of 100 would run into the next kind's ids (kind 0 would reach
    // 200), so it must find nothing.
    const std::vector<Case> cases = {
        {0, 0, 100}, {0, 1, 101}, {0, 2, 0},  // complete after its last step
        {16, 0, 1700}, {1, 0, 200},
        {-1, 0, 0},  {17, 0, 0},  // no such kind
        {0, -1, 0},  {0, 100, 0}, {0, INT_MAX, 0},  // a star count outside the kind's hundred
    };
    for (const Case& c : cases) {
        const fort::AchievementNode* node = table.getCurrentNode(c.kind, c.stars);
        // No step in this table has the id 0, so 0 can stand for a null result.
        EXPECT_EQ(node ? node->ID : 0, c.id) << c.kind << "/" << c.stars;
    }
}

TEST(AchievementTable, BuildingsThatRaiseACounter) {
    struct Case {
        int buildingId;
        int kind;
    };
    // The level part of the id plays no role: 206xx raises kind 0, 201xx kind 2, 302xx kind 4 and
    // 305xx kind 8. Every other id listed answers -1.
    const std::vector<Case> cases = {
        {20603, 0}, {20101, 2}, {30205, 4}, {30501, 8}, {20503, -1}, {30101, -1}, {0, -1}, {90001, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AchievementInfo::kindOfBuilding(c.buildingId), c.kind) << c.buildingId;
    }
}

}  // namespace
