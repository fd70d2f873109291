// The reward screens' arithmetic as tables: task rows and the rest offset,
// achievement rows, steps, offsets and claims, activity progress, texts and
// reward slots, and the event's milestones and glows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fort/task/TaskInfo.h"
#include "screens/reward/AchievementRules.h"
#include "screens/reward/ActivityRules.h"
#include "screens/reward/EventRules.h"
#include "screens/reward/TaskListRules.h"

namespace {

using fort::TaskInfo;

// Rows run from the last task down to the first: row r holds task id 10023 - r and slot 22 - r.
// Going back, task 14 is in row 23 - 14 = 9, and numbers outside 1 to 23 have no row, hence -1.
TEST(TaskListRules, RowsMarksAndTheRestOffset) {
    EXPECT_EQ(task_list::taskIdOfRow(0), 10023);
    EXPECT_EQ(task_list::taskIdOfRow(22), 10001);
    EXPECT_EQ(task_list::slotOfRow(0), 22);
    EXPECT_EQ(task_list::rowOfTask(14), 9);
    EXPECT_EQ(task_list::rowOfTask(0), -1);
    EXPECT_EQ(task_list::rowOfTask(24), -1);

    // Task 12 completed and current: its row ticked and claimable, the earlier ones ticked.
    using task_list::Mark;
    struct Case {
        int row;
        int slotState;
        int currentTaskId;
        Mark mark;
    };
    // Row 11 holds task 10012, row 12 the earlier 10011 and row 10 the later 10013. A completed
    // slot is claimable only when its task is also the current one; otherwise it is just ticked.
    // With 10024 current, past the last task, even row 0 is merely ticked, and a slot state
    // outside the known ones gives no mark.
    const Case cases[] = {
        {11, TaskInfo::kCompleted, 10012, Mark::TickAndClaim},
        {12, TaskInfo::kCompleted, 10012, Mark::Tick},
        {10, TaskInfo::kLocked, 10012, Mark::None},
        {11, TaskInfo::kCurrent, 10012, Mark::Go},
        {0, TaskInfo::kCompleted, 10024, Mark::Tick},
        {0, 7, 10023, Mark::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(task_list::markOf(c.row, c.slotState, c.currentTaskId), c.mark) << c.row << " " << c.slotState;
    }

    struct Rest {
        int taskId;
        float offset;
    };
    // The current task's row lowest in view; tasks 1 to 5 for the first five; 0 when all are done.
    const Rest rests[] = {{0, -1908}, {10001, -1908}, {10005, -1908}, {10012, -1166}, {10023, -0.0f}, {10024, 0}};
    for (const Rest& r : rests) {
        EXPECT_FLOAT_EQ(task_list::scrollOffsetFor(r.taskId), r.offset) << r.taskId;
    }
}

TEST(TaskListRules, AwardsAndGoTargets) {
    TaskInfo row;
    EXPECT_TRUE(task_list::awardsOf(row).empty());  // a row without awards shows only its title
    row.awardGold = 500;
    row.awardGem = 50;
    // An amount below zero is left out just as an unset one is, and it leaves no gap: the gems
    // after it take place 1, right behind the gold.
    row.awardOil = -3;
    const std::vector<task_list::Award> awards = task_list::awardsOf(row);
    ASSERT_EQ(awards.size(), 2u);
    EXPECT_EQ(awards[0].moneyCode, 1);
    EXPECT_EQ(awards[0].place, 0);
    EXPECT_EQ(awards[1].moneyCode, 0);
    EXPECT_EQ(awards[1].amount, 50);
    EXPECT_EQ(awards[1].place, 1);

    using task_list::Pointer;
    struct Case {
        int task;
        Pointer pointer;
        int kind;
    };
    // The kind has a meaning only for a building and stays 0 for the other pointers. Task 24 lies
    // past the last task and gets no pointer.
    const Case cases[] = {{1, Pointer::Building, 203},  {15, Pointer::Building, 302}, {23, Pointer::Building, 201},
                          {6, Pointer::AttackButton, 0}, {14, Pointer::ShopButton, 0}, {2, Pointer::Nothing, 0},
                          {24, Pointer::Nothing, 0}};
    for (const Case& c : cases) {
        const task_list::GoTarget target = task_list::goTargetOf(c.task);
        EXPECT_EQ(target.pointer, c.pointer) << c.task;
        EXPECT_EQ(target.kind, c.kind) << c.task;
    }
}

// The list is turned round here too: kind k sits in row 15 - k, so the first kind has the highest
// row number. There are sixteen kinds, 0 to 15, and kind 16 has no row.
TEST(AchievementRules, RowsStepsStarsAndOffsets) {
    EXPECT_EQ(achievement_list::kindOfRow(15), 0);
    EXPECT_EQ(achievement_list::kindOfRow(0), 15);
    EXPECT_EQ(achievement_list::rowOfKind(16), -1);

    struct Case {
        int stars;
        int stepOfKind4;
        const char* frame;
        bool complete;
    };
    // A count above 3 (the server's) shows a complete kind; below 0, no stars.
    const Case cases[] = {{-1, 500, "", false},
                          {0, 500, "", false},
                          {1, 501, "ui_achievement_star1", false},
                          {2, 502, "ui_achievement_star2", false},
                          {3, 502, "ui_achievement_star3", true},
                          {5, 502, "ui_achievement_star3", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(achievement_list::shownStepId(4, c.stars), c.stepOfKind4) << c.stars;
        EXPECT_EQ(achievement_list::starFrame(c.stars), c.frame) << c.stars;
        EXPECT_EQ(achievement_list::isComplete(c.stars), c.complete) << c.stars;
    }

    // Each kind adds 102 points to the first one's -1172: kind 5 gives -1172 + 510 = -662 and kind
    // 15 gives -1172 + 1530 = 358. The result may be positive, as nothing in the function holds it
    // to the list's range.
    EXPECT_FLOAT_EQ(achievement_list::scrollOffsetFor(0), -1172);  // the top of the list
    EXPECT_FLOAT_EQ(achievement_list::scrollOffsetFor(5), -662);
    EXPECT_FLOAT_EQ(achievement_list::scrollOffsetFor(15), 358);
    EXPECT_EQ(achievement_list::lowestClaimableKind([](int k) { return k == 5 || k == 9; }), 5);
    // The search ends at kind 15, so a claimable 16 is not found. The answer for "none" is 0, the
    // same as for a claimable kind 0, so a caller can't tell the two apart and is simply sent to
    // the top of the list.
    EXPECT_EQ(achievement_list::lowestClaimableKind([](int k) { return k == 16; }), 0);
    // A kind from outside the list comes back as -1 instead of being pulled to the nearest valid
    // one, so a bad value can't claim a neighbour's reward.
    for (const int kind : {-1, 16, 99}) {
        EXPECT_EQ(achievement_list::claimedKind(kind), -1) << kind;
    }
    EXPECT_EQ(achievement_list::claimedKind(15), 15);
}

// Builds a stage from its two conditions alone; its rewards and names keep their defaults, which
// the progress rules don't need.
fort::ActivityInfo stage(const std::string& key0, int val0, const std::string& key1, int val1) {
    fort::ActivityInfo made;
    made.valtype0 = key0;
    made.val0 = val0;
    made.valtype1 = key1;
    made.val1 = val1;
    return made;
}

TEST(ActivityRules, StagesAndProgressAreBounded) {
    const std::vector<fort::ActivityInfo> none;
    const std::vector<fort::ActivityInfo> line = {stage("baselevel", 3, "playerlevel", 5),
                                                  stage("baselevel", 4, "", 0)};
    // Stands in for the player's state: base level 3, player level 2, and 0 for any other key.
    // Against the first stage, 3 of 3 is met and 2 of 5 is not, so one condition of two gives 50.
    const activity_board::ValueOf values = [](const std::string& key) {
        return key == "baselevel" ? 3 : (key == "playerlevel" ? 2 : 0);
    };
    EXPECT_EQ(activity_board::stageAt(none, 1), nullptr);
    EXPECT_EQ(activity_board::stageAt(line, 0), nullptr);
    EXPECT_EQ(activity_board::stageAt(line, -4), nullptr);
    EXPECT_EQ(activity_board::stageAt(line, 3), nullptr);
    // Stages count from 1, so stage 2 is element 1. The result points into the vector itself and
    // is valid only as long as the line is neither destroyed nor resized.
    EXPECT_EQ(activity_board::stageAt(line, 2), &line[1]);

    // The progress is a percentage, or a negative code: -1 for a line that has no stages, shown as
    // nothing, and -2 for a stage number outside the line, shown as a word. The check for an empty
    // line comes first, so stage 1 of it gives -1 and not -2.
    struct Case {
        const std::vector<fort::ActivityInfo>* stages;
        int stage;
        int progress;
        const char* shown;
    };
    const Case cases[] = {
        {&none, 1, -1, ""},      // a line without stages: the last stage of nothing is never read
        {&line, 0, -2, "无"},    // a stage at 0 or below
        {&line, -1, -2, "无"},
        {&line, 3, -2, "无"},    // every stage claimed
        {&line, 1, 50, "50%"},   // one condition of two
        {&line, 2, 50, "50%"},   // the empty key reads 0, which meets 0
    };
    for (const Case& c : cases) {
        const int progress = activity_board::progressOf(*c.stages, c.stage, values);
        EXPECT_EQ(progress, c.progress) << c.stage;
        EXPECT_EQ(activity_board::percentText(progress), c.shown) << c.stage;
    }
    // A full percentage is replaced by the word for done, while 0 is still written as a number,
    // unlike the negative codes.
    EXPECT_EQ(activity_board::percentText(100), "完成");
    EXPECT_EQ(activity_board::percentText(0), "0%");
}

TEST(ActivityRules, TextsRewardsAndLabels) {
    EXPECT_EQ(activity_board::conditionText("baselevel", 3), "主基地等级:3 级");
    EXPECT_EQ(activity_board::conditionText("wall7nums", 20), "7级城墙:20 个");
    EXPECT_EQ(activity_board::conditionText("defensewin", 5), "防御成功:5 次");
    // An unknown key gives an empty text, so a condition the screen has no wording for leaves its
    // line blank.
    EXPECT_EQ(activity_board::conditionText("nosuchkey", 5), "");
    EXPECT_EQ(activity_board::progressText(2, 5), "2/5");
    EXPECT_EQ(activity_board::progressText(5, 5), "完成");

    fort::ActivityInfo paid;
    paid.gems = 30;
    // Only kinds with an amount get an entry, packed from the first slot. Once all five are set
    // the order is gold, oil, gems, hun, exp, so entry 3 is the hun and entry 4 the exp of 5.
    std::vector<activity_board::Reward> rewards = activity_board::rewardsOf(paid);
    ASSERT_EQ(rewards.size(), 1u);  // a stage paying only gems fills one slot
    EXPECT_EQ(rewards[0].icon, "ui_main_bigicon_gem");
    paid.gold = 1;
    paid.oil = 2;
    paid.hun = 4;
    paid.exp = 5;
    rewards = activity_board::rewardsOf(paid);
    ASSERT_EQ(rewards.size(), 5u);  // every kind paid has its slot
    EXPECT_EQ(rewards[3].icon, "ui_main_bigicon_hun");
    EXPECT_EQ(rewards[4].amount, 5);

    std::vector<fort::ActivityInfo> line(2);
    line[0].name1 = "主城2级";
    line[1].name1 = "主城3级";
    // The stage is counted from 1. A number past the end falls back to the last stage's name, and
    // an empty line has no last stage to fall back to, so its label is empty.
    EXPECT_EQ(activity_board::lineLabel(line, 2), "主城3级");
    EXPECT_EQ(activity_board::lineLabel(line, 3), "主城3级");  // all claimed: the last stage's
    EXPECT_EQ(activity_board::lineLabel({}, 1), "");
}

using event_rules::Facts;
using event_rules::List;
using event_rules::RowState;

// Draws a list as one character per milestone: 'C' claimable, 'x' claimed, '.' for any other
// state. The length comes from the list's own row count, so a wrong number of rows fails the
// comparison as well.
std::string rowPicture(List list, const Facts& facts) {
    std::string picture;
    for (int k = 0; k < event_rules::listData(list).rows; ++k) {
        const RowState state = event_rules::rowState(list, k, facts);
        picture += state == RowState::Claim ? 'C' : (state == RowState::Claimed ? 'x' : '.');
    }
    return picture;
}

// At most one row is claimable: the one whose index equals the claimed count, and only once its
// milestone is reached. So 100 trophies with nothing claimed offer just the first row, though
// later ones are reached too. Rows below the count read as claimed only while still attained: with
// 30 trophies and three claimed, the row for 20 keeps its mark and the row for 50 loses it.
TEST(EventRules, RowsOfferTheNextAttainedMilestone) {
    struct Case {
        const char* name;
        List list;
        Facts facts;
        std::string rows;
    };
    Facts signInFirstDay;
    Facts signInFifth;
    signInFifth.lifeDay = 5;
    signInFifth.signIns = 2;
    Facts townHall;
    townHall.townHallLevel = 4;
    townHall.townHalls = 1;
    Facts achievements;
    achievements.completeKinds = 3;
    achievements.achievements = 1;
    Facts honour;
    honour.trophies = 100;
    Facts honourFell;  // trophies fell below claimed milestones
    honourFell.trophies = 30;
    honourFell.honours = 3;
    Facts heroes;
    heroes.heroLevel = 5;
    // Seven claimed in a list of four marks all four rows and offers none.
    Facts overCounted;  // a counter from the server beyond its list
    overCounted.completeKinds = 10;
    overCounted.achievements = 7;
    const Case cases[] = {
        {"sign-in on day 0", List::SignIn, signInFirstDay, "C........."},
        {"sign-in day 5, two claimed", List::SignIn, signInFifth, "xxC......."},
        {"town hall 4, one claimed", List::TownHall, townHall, "xC........"},
        {"three complete kinds", List::Achievements, achievements, "xC.."},
        {"100 trophies", List::Honour, honour, "C............"},
        {"trophies fell", List::Honour, honourFell, "x............"},
        {"hero level 5", List::HeroLevel, heroes, "C..."},
        {"counter past the list", List::Achievements, overCounted, "xxxx"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowPicture(c.list, c.facts), c.rows) << c.name;
    }
    // A press claims only the milestone its row offers now.
    EXPECT_EQ(event_rules::claimable(List::TownHall, 1, townHall), 1);
    // Row 0 is already claimed and row 12 lies past the ten rows, so both give -1; a valid claim
    // returns the row's own index.
    EXPECT_EQ(event_rules::claimable(List::TownHall, 0, townHall), -1);
    EXPECT_EQ(event_rules::claimable(List::TownHall, 12, townHall), -1);
    EXPECT_EQ(event_rules::listData(List::HeroLevel).gems[1], 1500);
    // One card for each of the honour list's 13 rows; the two must grow together, or a row would
    // have no card to show.
    EXPECT_EQ(event_rules::honourCards().size(), 13u);
}

TEST(EventRules, TabsGlowWhenTheirNextMilestoneCanBeClaimed) {
    struct Case {
        const char* name;
        int tab;
        Facts facts;
        bool glows;
    };
    // Builds the facts inside the table, so each case names only the values that matter to it and
    // the rest keep their defaults.
    const auto facts = [](auto fill) {
        Facts made;
        fill(made);
        return made;
    };
    // A tab looks at the single milestone after those claimed. Five complete kinds reach the third
    // achievement milestone but not the fourth, so the glow goes out when the count moves from 2
    // to 3. The third honour milestone is 80, so 79 stays dark. A count equal to the list's
    // length, or below zero, has no next milestone and never glows, however high the other value.
    // The growth tab needs 10024, one past the last task 10023.
    const Case cases[] = {
        {"sign-in, a day more", 0, facts([](Facts& f) { f.lifeDay = 4; f.signIns = 3; }), true},
        {"sign-in, the same day", 0, facts([](Facts& f) { f.lifeDay = 3; f.signIns = 3; }), false},
        {"sign-in, ten claimed", 0, facts([](Facts& f) { f.lifeDay = 40; f.signIns = 10; }), false},
        {"town hall above", 2, facts([](Facts& f) { f.townHallLevel = 3; f.townHalls = 2; }), true},
        {"town hall, all ten", 2, facts([](Facts& f) { f.townHallLevel = 12; f.townHalls = 10; }), false},
        {"chain not done", 3, facts([](Facts& f) { f.currentTaskId = 10023; }), false},
        {"chain done", 3, facts([](Facts& f) { f.currentTaskId = 10024; }), true},
        {"chain done, claimed", 3, facts([](Facts& f) { f.currentTaskId = 10024; f.growthAward = 1; }), false},
        {"five kinds, second claimed", 4, facts([](Facts& f) { f.completeKinds = 5; f.achievements = 2; }), true},
        {"five kinds, third claimed", 4, facts([](Facts& f) { f.completeKinds = 5; f.achievements = 3; }), false},
        {"all four claimed", 4, facts([](Facts& f) { f.completeKinds = 17; f.achievements = 4; }), false},
        {"a negative counter", 4, facts([](Facts& f) { f.completeKinds = 17; f.achievements = -1; }), false},
        {"79 trophies", 5, facts([](Facts& f) { f.trophies = 79; f.honours = 2; }), false},
        {"80 trophies", 5, facts([](Facts& f) { f.trophies = 80; f.honours = 2; }), true},
        {"honours past the list", 5, facts([](Facts& f) { f.trophies = 9999; f.honours = 13; }), false},
        {"hero level 2", 6, facts([](Facts& f) { f.heroLevel = 2; }), true},
        {"tab 1 never", 1, facts([](Facts& f) { f.lifeDay = 9; }), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(event_rules::glows(c.tab, c.facts), c.glows) << c.name;
    }
}

}  // namespace
