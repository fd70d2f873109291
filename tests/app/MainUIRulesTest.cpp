/*
 * Checks the rules behind the main screen's shield text, context bar, selection sounds and gem
 * prices as plain functions, with no game launched and no screen built. Each call depends on its
 * arguments alone, so the tests are tables of inputs and expected results and need no order. A
 * failing table row is named by its seconds, count or name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/MainUIRules.h"

namespace {

using main_ui::ContextButton;
using B = ContextButton;

TEST(MainUIRules, TheShieldTextKeepsItsTwoLargestUnits) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Units of zero are skipped before the two are chosen, so 86401 shows its day and its second.
    // Nothing is padded, and zero or less reads as no shield.
    const Case cases[] = {
        {0, "无免战状态"},
        {-5, "无免战状态"},
        {59, "59秒"},
        {60, "1分"},
        {61, "1分1秒"},
        {3600, "1小时"},
        {3601, "1小时1秒"},
        {3660, "1小时1分"},
        {86400, "1天"},
        {86401, "1天1秒"},
        {86460, "1天1分"},
        {86400 + 3600 + 61, "1天1小时"},  // the minute and the second are dropped
        {7 * 86400 + 23 * 3600, "7天23小时"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(main_ui::shieldText(c.seconds), c.text) << c.seconds;
    }
}

// State 1 is under construction or removal, 2 is standing and -1 is placed but not bought, which
// gets no bar. The order of the buttons counts, since whole lists are compared.
TEST(MainUIRules, TheBarOfASelectionFollowsItsStateAndKind) {
    struct Case {
        const char* name;
        int state;
        int id;
        main_ui::SelectionFacts facts;
        std::vector<ContextButton> buttons;
    };
    const main_ui::SelectionFacts none;
    // Ids from 90001 up are obstacles, so 90000 still gets a building's bar. The facts add one
    // button at the end: the first for a hero tower still healing, the second for a wall in a
    // line.
    const Case cases[] = {
        {"gold mine being built", 1, 20501, none, {B::Info, B::Cancel, B::Fast}},
        {"hero building being built", 1, 30601, none, {B::Info, B::Cancel, B::Hero, B::Fast}},
        {"highest id of a building", 1, 90000, none, {B::Info, B::Cancel, B::Fast}},
        {"obstacle being removed", 1, 90001, none, {B::FinishRemove}},
        {"barracks", 2, 30201, none, {B::Info, B::UpLevel, B::Barrack}},
        {"obstacle", 2, 90500, none, {B::Remove}},
        {"trap", 2, 50101, none, {}},
        {"decoration", 2, 60801, none, {}},
        {"worker hut", 2, 20201, none, {B::Info}},
        {"clan castle", 2, 30501, none, {B::Info, B::UpLevel, B::Clan}},
        {"hero building", 2, 30601, none, {B::Info, B::UpLevel, B::Hero}},
        {"hero tower, healed", 2, 30701, none, {B::Info, B::UpLevel, B::Appointment}},
        {"hero tower, healing", 2, 30701, {1, false}, {B::Info, B::UpLevel, B::Appointment, B::HeroHeal}},
        {"laboratory", 2, 30301, none, {B::Info, B::UpLevel, B::Research}},
        {"wall alone", 2, 10301, none, {B::Info, B::UpLevel}},
        {"wall in a line", 2, 10301, {0, true}, {B::Info, B::UpLevel, B::WallLine}},
        {"gold mine", 2, 20501, none, {B::Info, B::UpLevel}},
        {"placed, not bought", -1, 20501, none, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(main_ui::contextButtons(c.state, c.id, c.facts), c.buttons) << c.name;
    }
}

TEST(MainUIRules, TheBarIsCentredWithTenBetweenButtons) {
    EXPECT_EQ(main_ui::firstButtonX(1, 100, 960), 430);
    // n buttons span n x b + (n - 1) x 10.
    for (int n = 2; n <= 4; ++n) {
        // For 2 buttons the span is 210 and the first stands at 375; for 4 it is 430 and 265.
        const int first = main_ui::firstButtonX(n, 100, 960);
        const int span = n * 100 + (n - 1) * 10;
        EXPECT_EQ(first, (960 - span) / 2) << n;
    }
    // Odd sizes: the span is 323, and half of the remaining 638 is 319.
    EXPECT_EQ(main_ui::firstButtonX(3, 101, 961), (961 - 3 * 101 - 30 + 10) / 2);
}

// Sounds go by kind, the id without its last two digits. A kind with no sound gives null, which a
// caller has to check before playing. A gem covers 240 seconds, rounded up, so 1 second already
// costs one and 0 costs none.
TEST(MainUIRules, SelectionSoundsAndGemPrices) {
    EXPECT_STREQ(main_ui::selectionSound(302), "select_barrack.mp3");
    EXPECT_STREQ(main_ui::selectionSound(206), "select_gold.mp3");
    EXPECT_STREQ(main_ui::selectionSound(204), "select_oil.mp3");
    EXPECT_STREQ(main_ui::selectionSound(205), "select_build.mp3");
    EXPECT_STREQ(main_ui::selectionSound(103), "select_attack.mp3");
    EXPECT_EQ(main_ui::selectionSound(501), nullptr);
    EXPECT_EQ(main_ui::selectionSound(301), nullptr);
    EXPECT_EQ(main_ui::gemsForSeconds(0), 0);
    EXPECT_EQ(main_ui::gemsForSeconds(1), 1);
    EXPECT_EQ(main_ui::gemsForSeconds(240), 1);
    EXPECT_EQ(main_ui::gemsForSeconds(241), 2);
}

}  // namespace
