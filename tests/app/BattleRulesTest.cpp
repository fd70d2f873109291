// The battle screens' rules without a screen: what stops a search or a
// counter-attack, the army's columns, battle-log rows from entries that lie,
// the stars and countdowns of a running battle, stage rewards, the campaign
// map's stages and stamina, and the troop bar's rows and choice.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/FightMsg.h"
#include "screens/battle/AttackRules.h"
#include "screens/battle/BattleHudRules.h"
#include "screens/battle/BattleLogRows.h"
#include "screens/battle/CampaignRules.h"
#include "screens/battle/ScoreRules.h"
#include "screens/battle/TroopBarRules.h"

namespace {

using attack_rules::Refusal;
using fort::FightSoldierInfo;

// Several reasons can hold at once, and the order decides which one the player hears. The first
// case has all three and must answer kNoArmy.
TEST(AttackRules, TheSearchMeetsAnEmptyArmyFirstThenAShieldThenThePrice) {
    struct Case {
        const char* what;
        attack_rules::SearchInput in;  // troops, tutorial step, shield, gold, price
        Refusal expected;
    };
    // The cases sit on both sides of each limit: step 15 against 16 for the shield question, and
    // 249 against 250 gold for a price of 250, where an equal amount is enough. Any shield time
    // above 0 counts, even a single second.
    const Case cases[] = {
        {"no army, shield up, gold short", {0, 999, 3600, 0, 250}, Refusal::kNoArmy},
        {"shield from tutorial step 16", {20, 16, 1, 900, 250}, Refusal::kShieldUp},
        {"no shield question before step 16", {20, 15, 3600, 900, 250}, Refusal::kNone},
        {"shield and gold short: the shield first", {20, 999, 60, 10, 250}, Refusal::kShieldUp},
        {"a shield run out", {20, 999, 0, 900, 250}, Refusal::kNone},
        {"gold equal to the price", {20, 999, 0, 250, 250}, Refusal::kNone},
        {"one gold below", {20, 999, 0, 249, 250}, Refusal::kNoGold},
    };
    // The case's own text goes into the failure message, since the loop gives them all one source
    // line.
    for (const Case& c : cases) {
        EXPECT_EQ(attack_rules::searchRefusal(c.in), c.expected) << c.what;
    }
}

// The function takes only the troop count and the shield time. With no tutorial step or price
// passed in, neither can change the answer, unlike in a search.
TEST(AttackRules, ACounterAttackIsStoppedByAShieldAtEveryTutorialStep) {
    EXPECT_EQ(attack_rules::counterAttackRefusal(0, 3600), Refusal::kNoArmy);
    EXPECT_EQ(attack_rules::counterAttackRefusal(20, 1), Refusal::kShieldUp);
    EXPECT_EQ(attack_rules::counterAttackRefusal(20, 0), Refusal::kNone);
}

TEST(AttackRules, SoldiersStandTwoToAColumnAndHeroesApart) {
    // The heroes are put first on purpose: they must not take up places in the soldiers' columns.
    // Three soldier kinds then fill one column and half of the next.
    const std::vector<FightSoldierInfo> army = {{30307, 1}, {30101, 1}, {10101, 8}, {10201, 5}, {10301, 2}};
    const auto columns = attack_rules::soldierColumns(army);
    // Stops the test here if the count is wrong, as the next lines index the columns.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], (std::vector<FightSoldierInfo>{{10101, 8}, {10201, 5}}));
    EXPECT_EQ(columns[1], (std::vector<FightSoldierInfo>{{10301, 2}}));
    // Heroes keep the order they have in the army and are not sorted by id.
    EXPECT_EQ(attack_rules::heroes(army), (std::vector<FightSoldierInfo>{{30307, 1}, {30101, 1}}));
    EXPECT_TRUE(attack_rules::soldierColumns({}).empty());

    // A hero of kind 3 at unit level 7 shows level 8; stars are the level's last digit.
    EXPECT_EQ(attack_rules::heroLevel(30307), 8);
    EXPECT_EQ(attack_rules::levelStars(10103), 3);
    // Id 0 is a case of its own and gives one star, while 10110, whose last digit is 0 as well,
    // gives none.
    EXPECT_EQ(attack_rules::levelStars(0), 1);
    EXPECT_EQ(attack_rules::levelStars(10110), 0);
    EXPECT_EQ(attack_rules::heroIconOf(100013), 2);
    // An id of 0 has no icon, told by -1.
    EXPECT_EQ(attack_rules::heroIconOf(0), -1);
}

// ----- battle logs ----------------------------------------------------------------

fort::FightMsg record(int logid, int cups = 0) {
    // A plain entry that the log tests change one field at a time. The two sides have different
    // names, so a row's name tells which side was taken, and 75 seconds read as one minute and
    // fifteen.
    fort::FightMsg entry;
    entry.logid = logid;
    entry.star = 2;
    entry.battletime = 75;
    // The version matches, so a replay is possible unless a test sets another one.
    entry.clientver = battle_log::kReplayVersion;
    entry.score.cup = cups;
    entry.score.gold = 300;
    entry.score.oil = 120;
    entry.score.attacker = {7, "曹操", 0, 0, 12, 0, 640};
    entry.score.defender = {9, "刘备", 0, 0, 10, 0, 580};
    return entry;
}

// Stands in for the unit table, so no troop is dropped for being unknown in tests about other
// things.
bool everyUnitKnown(int) {
    return true;
}

TEST(BattleLog, RowsAreNewestFirstAndButtonsFindTheirRecordByLogId) {
    std::vector<fort::FightMsg> records = {record(11), record(12), record(13)};
    EXPECT_EQ(battle_log::listedLogIds(records), (std::vector<int>{13, 12, 11}));
    // An entry with log id 0 joins the end, where it would be the newest, and still the list stays
    // the same.
    records.push_back(record(0));
    EXPECT_EQ(battle_log::listedLogIds(records), (std::vector<int>{13, 12, 11})) << "no log id, not listed";

    // The list refilled while a row's button waited: its log id finds its own
    // record or none, never the record now standing in its row.
    records = {record(21), record(13)};
    // Must hold before the next line reads through the pointer.
    ASSERT_TRUE(battle_log::findLog(records, 13));
    EXPECT_EQ(battle_log::findLog(records, 13)->logid, 13);
    EXPECT_EQ(battle_log::findLog(records, 11), nullptr);
    // Looking for 0 finds nothing, so a button without a log id cannot reach a record.
    EXPECT_EQ(battle_log::findLog(records, 0), nullptr);
    EXPECT_EQ(battle_log::findLog({}, 13), nullptr);
}

TEST(BattleLog, ARowShowsTheOtherSideAndTheTrophiesFromTheTabsPointOfView) {
    struct Case {
        battle_log::Tab tab;
        int cups;
        const char* name;
        int change;
        const char* result;
        bool strikeBack;
    };
    // The stored cups are the attacker's gain. The attack tab shows them as they are beside the
    // defender's name; the defence tab shows the attacker's name and turns the sign, so 12 becomes
    // -12 and -7 becomes 7. Zero cups count as lost on either tab, and striking back is offered on
    // the defence tab alone.
    const Case cases[] = {
        {battle_log::kAttackLog, 12, "刘备", 12, "ui_attackmsg_att_win", false},
        {battle_log::kAttackLog, 0, "刘备", 0, "ui_attackmsg_att_lost", false},
        {battle_log::kDefenceLog, 12, "曹操", -12, "ui_attackmsg_def_lost", true},
        {battle_log::kDefenceLog, -7, "曹操", 7, "ui_attackmsg_def_win", true},
        {battle_log::kDefenceLog, 0, "曹操", 0, "ui_attackmsg_def_lost", true},
    };
    for (const Case& c : cases) {
        const battle_log::Row row = battle_log::rowOf(record(5, c.cups), c.tab, everyUnitKnown);
        EXPECT_EQ(row.name, c.name);
        EXPECT_EQ(row.trophyChange, c.change) << c.cups;
        EXPECT_STREQ(row.result, c.result) << c.cups;
        EXPECT_EQ(row.canStrikeBack, c.strikeBack);
    }
    fort::FightMsg struck = record(5);
    // With isattack set the defence row no longer offers to strike back.
    struck.isattack = 1;
    EXPECT_FALSE(battle_log::rowOf(struck, battle_log::kDefenceLog, everyUnitKnown).canStrikeBack);
    // A version other than kReplayVersion closes the replay; the last check shows the same entry
    // with the right version still open.
    struck.clientver = 1403209;
    EXPECT_FALSE(battle_log::rowOf(struck, battle_log::kAttackLog, everyUnitKnown).canReplay);
    EXPECT_TRUE(battle_log::rowOf(record(5), battle_log::kAttackLog, everyUnitKnown).canReplay);
}

TEST(BattleLog, AnEntryThatLiesIsShownClamped) {
    // INT_MIN has no positive counterpart in an int. The defence tab turns the sign, so the row
    // must come out at INT_MAX instead of overflowing.
    fort::FightMsg lying = record(5, INT_MIN);
    lying.score.gold = -500;
    lying.score.oil = -1;
    lying.star = 7;
    lying.battletime = -3600;  // in the future
    lying.score.attacker.name = "#ff0000红名";
    lying.score.attacker.level = -3;
    // Claims far more kinds than the row may show, so the reader must not take the count at its
    // word as a bound.
    lying.score.kindCount = 1000;
    for (std::size_t i = 0; i < lying.score.kinds.size(); ++i) {
        // Counts start at -2 and rise by one: entry 0 is 10101 with -2, entry 3 is 10401 with 1.
        // Entries 1 and 2 are replaced below, which is why 10401 is expected second in the row.
        lying.score.kinds[i] = {10101 + 100 * static_cast<int>(i), static_cast<int>(i) - 2};
    }
    lying.score.kinds[1] = {-5, 3};     // no unit at all
    lying.score.kinds[2] = {99901, 3};  // a unit the game does not know
    // Turns away 99901 only. It would accept -5, so that entry has to be dropped by rowOf itself.
    const auto known = [](int unitId) { return unitId != 99901; };
    const battle_log::Row row = battle_log::rowOf(lying, battle_log::kDefenceLog, known);
    EXPECT_EQ(row.gold, 0);
    EXPECT_EQ(row.oil, 0);
    EXPECT_EQ(row.stars, 3);
    // An age below zero reads as just now.
    EXPECT_EQ(row.age, "刚刚");
    EXPECT_EQ(row.level, 0);
    EXPECT_EQ(row.trophyChange, INT_MAX);
    EXPECT_EQ(row.name, "##ff0000红名") << "the markup is escaped, the name shown as it is";
    // The row is still full after two entries were dropped, because later ones move up into their
    // places.
    ASSERT_EQ(row.troops.size(), static_cast<std::size_t>(battle_log::kMaxTroops));
    EXPECT_EQ(row.troops[0].unitId, 10101);
    EXPECT_EQ(row.troops[0].count, 0) << "a negative count shows 0";
    EXPECT_EQ(row.troops[1].unitId, 10401) << "the unknown units are left out";

    fort::FightMsg negative = record(5);
    // A negative count must give an empty row and not be read as a huge unsigned number.
    negative.score.kindCount = -4;
    negative.star = -1;
    const battle_log::Row empty = battle_log::rowOf(negative, battle_log::kAttackLog, everyUnitKnown);
    EXPECT_TRUE(empty.troops.empty());
    EXPECT_EQ(empty.stars, 0);
}

TEST(BattleLog, TroopsShowHeroesWithoutStarsAndSoldiersWithTheirLevel) {
    fort::FightMsg entry = record(5);
    // Only the first two entries of the array count as troops.
    entry.score.kindCount = 2;
    entry.score.kinds[0] = {30204, 1};
    entry.score.kinds[1] = {10203, 6};
    const battle_log::Row row = battle_log::rowOf(entry, battle_log::kAttackLog, everyUnitKnown);
    ASSERT_EQ(row.troops.size(), 2u);
    EXPECT_TRUE(row.troops[0].hero);
    // The kind is the third digit of the hero's id: 30204 gives 2. Its level digit 4 is not shown
    // as stars, while the 3 of soldier 10203 is.
    EXPECT_EQ(row.troops[0].kind, 2);
    EXPECT_EQ(row.troops[0].stars, 0);
    EXPECT_FALSE(row.troops[1].hero);
    EXPECT_EQ(row.troops[1].stars, 3);
    EXPECT_EQ(row.troops[1].count, 6);
    EXPECT_EQ(row.age, "1分15秒");
}

// ----- the running battle ------------------------------------------------------------

TEST(BattleHud, StarsComeAtHalfDestructionOnceFromTheTownHallAndAllAtTheEnd) {
    // The counter remembers what it has already given. onDestruction returns true only when a call
    // brings a new star, so the screen can act on that moment and stay quiet at later refreshes.
    battle_hud::StarCount stars;
    EXPECT_FALSE(stars.onDestruction(0.49f));
    EXPECT_TRUE(stars.onDestruction(0.5f));
    EXPECT_FALSE(stars.onDestruction(0.7f)) << "the half star comes once";
    EXPECT_EQ(stars.stars, 1);
    stars.onTownHall();
    EXPECT_EQ(stars.stars, 2);
    EXPECT_TRUE(stars.onDestruction(1.0f));
    EXPECT_EQ(stars.stars, 3);
    EXPECT_FALSE(stars.onDestruction(1.0f)) << "no new star at every refresh of a destroyed base";
    stars.onTownHall();
    EXPECT_EQ(stars.stars, 3) << "never more than three";

    // A fresh counter fed by the town hall alone: the fourth call finds three stars and adds
    // nothing.
    battle_hud::StarCount townHallFirst;
    townHallFirst.onTownHall();
    townHallFirst.onTownHall();
    townHallFirst.onTownHall();
    townHallFirst.onTownHall();
    EXPECT_EQ(townHallFirst.stars, 3);
}

TEST(BattleHud, TextsOfDestructionAndCountdown) {
    EXPECT_EQ(battle_hud::percentText(0.0f), "0%");
    // Percentages are cut and not rounded, so 49.9 shows 49 and does not promise the star that
    // comes at half.
    EXPECT_EQ(battle_hud::percentText(0.499f), "49%");
    EXPECT_EQ(battle_hud::percentText(1.0f), "100%");
    // NaN fails every ordinary comparison, so a plain clamp may let it through, and turning it
    // into an int is undefined; the text must be 0%.
    EXPECT_EQ(battle_hud::percentText(std::nanf("")), "0%");
    EXPECT_EQ(battle_hud::percentText(7.0f), "100%");
    EXPECT_EQ(battle_hud::secondsText(30000), "30s");
    // Milliseconds are cut to whole seconds, so one frame after 30000 the text already reads 29s.
    // A time run past its end stays at 0s.
    EXPECT_EQ(battle_hud::secondsText(29984), "29s");
    EXPECT_EQ(battle_hud::secondsText(999), "0s");
    EXPECT_EQ(battle_hud::secondsText(-16), "0s");
    // 900 + 300 is 1200 and is held to the capacity of 1000.
    EXPECT_EQ(battle_hud::withLoot(900, 300, 1000), 1000);
    EXPECT_EQ(battle_hud::withLoot(500, 300, 1000), 800);
    // This sum does not fit into an int; the answer must still be the capacity and not a wrapped
    // negative number.
    EXPECT_EQ(battle_hud::withLoot(INT_MAX, INT_MAX, 1000), 1000);
}

// ----- the result --------------------------------------------------------------------------

TEST(ScoreRules, AStagesRewardFollowsItsStars) {
    struct Case {
        int stars;
        int gold;
        int oil;
    };
    // The oil column pins the rounding of the two-star share: 10 / 4 is 2 in whole numbers and 2 *
    // 3 is 6, where multiplying first would give 7. Gold at 1000 divides evenly and cannot tell
    // the two apart. One star gives half, none gives nothing.
    const Case cases[] = {{3, 1000, 10}, {2, 750, 6}, {1, 500, 5}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(score_rules::stageReward(1000, c.stars), c.gold) << c.stars;
        EXPECT_EQ(score_rules::stageReward(10, c.stars), c.oil) << c.stars;
    }
}

TEST(ScoreRules, HeroesAreNotShownAndTheRowIsCentredForEveryKind) {
    // 30101 and 39999 lie at the two ends of the hero ids and are left out; 40001 is just past
    // them and stays.
    const std::vector<FightSoldierInfo> used = {{10101, 3}, {30101, 1}, {39999, 1}, {10201, 2}, {40001, 1}};
    EXPECT_EQ(score_rules::usedSoldierKinds(used),
              (std::vector<FightSoldierInfo>{{10101, 3}, {10201, 2}, {40001, 1}}));
    // The values fit 90 units an icon and a shift of 5: (960 - 10 * 90) / 2 + 5 = 35, and for one
    // icon (960 - 90) / 2 + 5 = 440. A row wider than the screen starts left of it, at -80.
    EXPECT_EQ(score_rules::firstIconX(960, 10), 35);
    EXPECT_EQ(score_rules::firstIconX(960, 1), 440);
    EXPECT_EQ(score_rules::firstIconX(100, 3), -80);
}

// ----- the campaign --------------------------------------------------------------------------

TEST(CampaignRules, WonStagesAndTheFirstNotWonArePlayableMissingOnesClosed) {
    // Numbers are stars and -1 is a stage that does not exist. Stage 3 is the first not won and
    // opens; stage 4 has no stars either but waits for it. Stage 6 has stars, so it stays open in
    // spite of the gap before it.
    const auto buttons = campaign_rules::stageButtons({3, 1, 0, 0, -1, 2});
    ASSERT_EQ(buttons.size(), 6u);
    const bool enabled[] = {true, true, true, false, false, true};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].enabled, enabled[i]) << "stage " << i + 1;
    }
    EXPECT_EQ(buttons[1].stars, 1);
    EXPECT_FALSE(buttons[4].exists);

    const auto fresh = campaign_rules::stageButtons({0, 0, 0});
    // On a new map the first stage must open, or the campaign could not be started.
    EXPECT_TRUE(fresh[0].enabled);
    EXPECT_FALSE(fresh[1].enabled);
    // Nine stars are held to three.
    EXPECT_EQ(campaign_rules::stageButtons({9})[0].stars, 3);
}

TEST(CampaignRules, TheStaminaCountdown) {
    // Hours have no leading zero, minutes and seconds have two digits: 3661 is one hour, one
    // minute and one second.
    EXPECT_EQ(campaign_rules::countdownText(3661), "1:01:01");
    EXPECT_EQ(campaign_rules::countdownText(1800), "0:30:00");
    EXPECT_EQ(campaign_rules::countdownText(60), "0:01:00");
    // True at whole half hours, 1800 and 3600, but not at 0, although that divides evenly too.
    EXPECT_TRUE(campaign_rules::refreshesAt(1800));
    EXPECT_TRUE(campaign_rules::refreshesAt(3600));
    EXPECT_FALSE(campaign_rules::refreshesAt(60));
    EXPECT_FALSE(campaign_rules::refreshesAt(1801));
    EXPECT_FALSE(campaign_rules::refreshesAt(0));
    // Counted from the reply: the time since it came is gone, whenever the map opened.
    EXPECT_EQ(campaign_rules::secondsToNextPoint(600, 1000, 1100), 500);
    // Taking 1000 from INT_MIN would overflow, so the result stays at the lowest value.
    EXPECT_EQ(campaign_rules::secondsToNextPoint(INT_MIN, 0, 1000), INT_MIN);
}

TEST(CampaignRules, TheNextStageOfATrackHasFewerThanThreeStars) {
    // The answer is an index from 0, so 3 means the fourth stage. A stage with one or two stars
    // counts as next as well as one not yet won, and -1 says that none is left.
    EXPECT_EQ(campaign_rules::nextStage({3, 3, 3, 1, 0}), 3);
    EXPECT_EQ(campaign_rules::nextStage({0, 0}), 0);
    EXPECT_EQ(campaign_rules::nextStage({3, -1, 2}), 2) << "a stage the table lacks is passed over";
    EXPECT_EQ(campaign_rules::nextStage({3, 3}), -1);
    EXPECT_EQ(campaign_rules::nextStage({-1, -1}), -1);
}

// ----- the troop bar -------------------------------------------------------------------------

TEST(TroopBar, ADefenceStageListsItsFilledColumnsInOrder) {
    fort::DefenceStageInfo stage;
    // Ids and levels are matched by column, with 0 for an empty one. The gap between the two
    // heroes shows that rows are numbered by filled columns.
    stage.heroIds = {30101, 0, 30305, 0, 0, 0, 0};
    stage.heroLevels = {2, 0, 4, 0, 0, 0, 0};
    // A soldier column needs both an id and a number: the first has 5 units but no id, the third
    // has 10201 but no units, and both are skipped.
    stage.soldierIds = {0, 10101, 10201, 10301, 0, 0};
    stage.soldierNums = {5, 6, 0, 3, 0, 0};
    const troop_bar::DefenceRows rows = troop_bar::defenceRows(stage);
    // Row 1 is the second filled hero column (column 2), not column 1.
    EXPECT_EQ(rows.heroes, (std::vector<FightSoldierInfo>{{30101, 2}, {30305, 4}}));
    EXPECT_EQ(rows.soldiers, (std::vector<FightSoldierInfo>{{10101, 6}, {10301, 3}}));
    EXPECT_EQ(rows.size(), 4u);
}

TEST(TroopBar, AUsedUpChoiceMovesToTheFirstKindWithUnitsLeft) {
    struct Case {
        const char* what;
        int selected;
        std::vector<FightSoldierInfo> army;
        int expected;
    };
    // A choice with units left is kept. A used-up one moves to the first row with units counted
    // from the top, not to the nearest: row 2 goes to row 1 in the third case. With nothing left,
    // or a row past the end, it falls back to 0, while -1 stays -1 so that nothing is chosen for
    // the player.
    const Case cases[] = {
        {"nothing chosen yet", -1, {{10101, 0}, {10201, 3}}, -1},
        {"the choice has units", 2, {{10101, 4}, {10201, 3}, {10301, 1}}, 2},
        {"used up", 2, {{10101, 0}, {10201, 3}, {10301, 0}}, 1},
        {"row 0 chosen, used up", 0, {{10101, 0}, {10201, 3}}, 1},
        {"none left", 1, {{10101, 0}, {10201, 0}}, 0},
        {"beyond the army", 7, {{10101, 2}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(troop_bar::selectionAfterDeploy(c.selected, c.army), c.expected) << c.what;
    }
}

}  // namespace
