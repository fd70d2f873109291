// The project's own task, achievement and activity tables fit the rules that
// read them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "fort/task/AchievementInfo.h"
#include "fort/task/ActivityMgr.h"
#include "fort/task/TaskMgr.h"
#include "fort/task/TaskRules.h"
#include "support/LogCapture.h"

namespace {

// Reads the project's csv tables from disk and holds them against the code that uses them: task
// awards against award(), achievement steps against getCurrentNode(), activity conditions against
// a far advanced player. The root comes from the environment, or is the working directory when the
// variable is unset. A file that cannot be opened yields an empty string, so each test asserts
// that the text is not empty before it parses. The log capture is set up ahead of the parse, so
// that a complaint about a row fails the test.
std::string readDataTable(const std::string& name) {
    const char* root = std::getenv("VELLUM_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/data/tables/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The list shows the award columns while the claim pays the fixed amounts:
// the two must agree.
TEST(StarterTaskTable, OneRowPerTaskShowingWhatTheClaimPays) {
    const std::string text = readDataTable("task.csv");
    ASSERT_FALSE(text.empty());
    testing_support::LogCapture log;
    fort::TaskMgr tasks;
    task_test::parse(tasks, text);
    EXPECT_TRUE(log.lines().empty()) << log.text();
    EXPECT_EQ(tasks.getHeight(), 24);
    for (int number = 1; number <= fort::task_rules::kTaskCount; ++number) {
        const fort::TaskInfo* row = tasks.getNode(10000 + number);
        ASSERT_NE(row, nullptr) << number;
        EXPECT_FALSE(row->info.empty()) << number;
        int paid[3] = {0, 0, 0};  // gems, gold, grain
        for (const auto& payment : fort::task_rules::award(number)) {
            // The money code is the index, so award() may return only codes 0 to 2 here. Task 13
            // pays 50 of code 0 and 500 of code 1, which gives {50, 500, 0}.
            paid[payment.moneyCode] += payment.amount;
        }
        EXPECT_EQ(row->awardGem, paid[0]) << number;
        EXPECT_EQ(row->awardGold, paid[1]) << number;
        EXPECT_EQ(row->awardOil, paid[2]) << number;
    }
}

TEST(StarterAchievementTable, ThreeRisingStepsPerKind) {
    const std::string text = readDataTable("achievement.csv");
    ASSERT_FALSE(text.empty());
    testing_support::LogCapture log;
    fort::AchievementInfo steps;
    task_test::parse(steps, text);
    EXPECT_TRUE(log.lines().empty()) << log.text();
    // 17 kinds with three steps each.
    EXPECT_EQ(steps.m_nodes.size(), 51u);
    for (int kind = 0; kind < fort::AchievementInfo::kKinds; ++kind) {
        // Starts again at 0 for each kind, so a first step must ask for at least 1 and each later
        // one for more than the step before.
        int previous = 0;
        for (int star = 0; star < 3; ++star) {
            const fort::AchievementNode* step = steps.getCurrentNode(kind, star);
            ASSERT_NE(step, nullptr) << kind << "/" << star;
            EXPECT_GT(step->VAL, previous) << kind << "/" << star;
            EXPECT_GT(step->EXP + step->GEM, 0) << kind << "/" << star;
            EXPECT_FALSE(step->NAME.empty());
            previous = step->VAL;
        }
        // With three stars nothing is left to reach, and the lookup must not run on into the next
        // kind's steps.
        EXPECT_EQ(steps.getCurrentNode(kind, 3), nullptr) << kind;
    }
}

TEST(StarterActivityTable, LevelUpStagesAndBoardLinesOnKnownKeys) {
    const std::string text = readDataTable("activity.csv");
    ASSERT_FALSE(text.empty());
    testing_support::LogCapture log;
    fort::ActivityMgr activities;
    task_test::parse(activities, text);
    activities.init();
    EXPECT_TRUE(log.lines().empty()) << log.text();

    std::vector<fort::ActivityInfo> levelUp;
    activities.getActivityInfo(0, 1, levelUp);
    ASSERT_EQ(levelUp.size(), 50u);
    for (std::size_t i = 0; i < levelUp.size(); ++i) {
        // Stage 1 asks for level 1 and stage 50 for level 50, in table order and without gaps.
        EXPECT_EQ(levelUp[i].val0, static_cast<int>(i) + 1);
    }
    ASSERT_GE(activities.m_stageCounts.size(), 5u);

    // A player far ahead meets every stage, unless a condition names a key
    // that reads nothing.
    task_test::FakeProgress ahead;
    ahead.level = ahead.heroLevel = ahead.skillLevel = ahead.defences = 1000;
    for (int i = 0; i < 100; ++i) {
        // Each id ends in level 99, so the loop leaves 100 buildings of each of six kinds, enough
        // to meet conditions on number as well as on level.
        ahead.working(20199).working(30299).working(30199).working(20599).working(20399).working(10399);
    }
    const int lines = static_cast<int>(activities.m_stageCounts.size());
    for (int stage = 1; stage <= 7; ++stage) {
        int expected = 0;
        for (int line = 1; line <= lines; ++line) {
            // Lines are numbered from 1 here but m_stageCounts from 0, hence the line - 1 below. A
            // stage past the line's last is accepted too.
            ASSERT_TRUE(activities.setStage(1, line, stage));
            expected += stage <= activities.m_stageCounts[static_cast<std::size_t>(line - 1)] ? 1 : 0;
        }
        // Only lines that have this stage count: with stage counts 2 and 1, stage 2 would expect
        // one award. A condition on an unknown key makes the result fall short.
        EXPECT_EQ(activities.getAwardNums(), expected) << "stage " << stage;
    }
}

}  // namespace
