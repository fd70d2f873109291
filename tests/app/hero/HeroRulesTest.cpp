// The hero window's arithmetic and the cards' looks, as tables.
#include <gtest/gtest.h>

#include <string>

#include "fort/card/CardInfo.h"
#include "fort/card/HeroPool.h"
#include "screens/hero/HeroLook.h"
#include "screens/hero/HeroRules.h"

namespace {

using hero_rules::LevelPress;
using Outcome = hero_rules::LevelPress::Outcome;

// The amount per press is need / 3 in whole numbers, raised to one when that gives zero and then
// cut to what the pool holds. Card levels count from zero and player levels from one, so a card at
// 4 equals a player at 5. Such a card may still gain exp, but the press that would carry it past
// the player is refused whole, with amount 0.
TEST(HeroRules, EachPressMovesAThirdOfTheNeedWithinThePoolAndThePlayersLevel) {
    struct Case {
        const char* name;
        int pool, exp, need, cardLevel, playerLevel;
        Outcome outcome;
        int amount;
        bool levelsUp;
    };
    // With a need of 100 a press adds 33, so exp runs 33, 66, 99 and the fourth press reaches 132
    // and levels. That press still takes the full 33 from the pool although one point was missing.
    // A need of 0 gives Nothing, since otherwise each press would reach it and level the card for
    // free.
    const Case cases[] = {
        {"a third of the need", 500, 0, 90, 0, 10, Outcome::Added, 30, false},
        {"the pool holds less", 10, 0, 90, 0, 10, Outcome::Added, 10, false},
        {"need 100: 33 a press", 500, 66, 100, 3, 10, Outcome::Added, 33, false},
        {"the fourth press of 33 levels", 500, 99, 100, 3, 10, Outcome::Added, 33, true},
        {"an empty pool", 0, 0, 90, 0, 10, Outcome::Nothing, 0, false},
        {"a negative pool", -5, 0, 90, 0, 10, Outcome::Nothing, 0, false},
        {"no need (no unit row): no free levels", 500, 0, 0, 0, 10, Outcome::Nothing, 0, false},
        {"a need below three still moves one", 500, 0, 2, 0, 10, Outcome::Added, 1, false},
        {"...and levels at the second", 500, 1, 2, 0, 10, Outcome::Added, 1, true},
        {"at the player's level, short of the need", 500, 0, 90, 4, 5, Outcome::Added, 30, false},
        {"at the player's level, reaching it", 500, 60, 90, 4, 5, Outcome::Refused, 0, false},
        {"above the player", 500, 0, 90, 5, 5, Outcome::Refused, 0, false},
        {"the player table's last level", 500, 0, 90, 49, 50, Outcome::Added, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelPress press = hero_rules::levelPress(c.pool, c.exp, c.need, c.cardLevel, c.playerLevel);
        EXPECT_EQ(press.outcome, c.outcome);
        EXPECT_EQ(press.amount, c.amount);
        EXPECT_EQ(press.levelsUp, c.levelsUp);
    }
}

TEST(HeroRules, ThePoolsSizeByTheHallsLevelAndItsJar) {
    // The index is the hall's level. The zeros at both ends pin that a level outside 1 to 7 has no
    // pool; level 8 does not keep the 3800 of level 7.
    const int sizes[] = {0, 500, 800, 1200, 1700, 2300, 3000, 3800, 0};
    for (int level = 0; level <= 8; ++level) {
        EXPECT_EQ(fort::hero_pool::capacity(level), sizes[level]) << level;
    }
    // Tested apart from the loop because -1 cannot index the table.
    EXPECT_EQ(fort::hero_pool::capacity(-1), 0);
    struct Case {
        int pool, capacity;
        float fill;
    };
    // The fill is pool / capacity held between 0 and 1: 900 of 800 would be 1.125 and shows as 1.
    // A capacity of 0 must not be divided by, so there a pool above zero counts as full, and an
    // empty or negative one as empty.
    const Case jars[] = {{400, 800, 0.5f}, {900, 800, 1.0f}, {0, 800, 0.0f}, {1, 0, 1.0f}, {0, 0, 0.0f}, {-3, 0, 0.0f}};
    for (const Case& c : jars) {
        EXPECT_FLOAT_EQ(hero_rules::jarFill(c.pool, c.capacity), c.fill) << c.pool << " of " << c.capacity;
    }
}

// The current level counts from zero, so a card is at its cap when curlevel + 1 equals maxlevel:
// 18 of 20 can still be upgraded, 19 of 20 cannot. Promotion looks at the current level alone and
// ends at 95, which is level 96 as shown. Both can hold at once, as at 0/20, or neither, as at
// 95/96.
TEST(HeroRules, TheUpgradeButtonBelowTheCapThePromotionBelowNinetySix) {
    struct Case {
        int curlevel, maxlevel;
        bool upgrade, promotion;
    };
    const Case cases[] = {{0, 20, true, true}, {18, 20, true, true}, {19, 20, false, true},
                          {94, 95, false, true}, {95, 110, true, false}, {95, 96, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.curlevel) + "/" + std::to_string(c.maxlevel));
        EXPECT_EQ(hero_rules::showsUpgrade(c.curlevel, c.maxlevel), c.upgrade);
        EXPECT_EQ(hero_rules::offersPromotion(c.curlevel), c.promotion);
    }
}

// Sets just the fields the look tests vary and leaves the others at their defaults.
fort::CardInfo row(int heroid, int soldierid, const std::string& name) {
    fort::CardInfo made;
    made.heroid = heroid;
    made.soldierid = soldierid;
    made.name = name;
    return made;
}

// Colours and ids come from the server: every name made stays among the frames the sheets draw.
TEST(HeroLook, FramesStayWithinTheSheetsForAnyColourOrId) {
    struct Case {
        int cardId;
        const char* quality;
        const char* icon;
        const char* card;
    };
    // The last digit of the id is the colour, and icon frames count from zero: 100044 gives
    // heroicon_3. Colour 5 has its own icon and card back but shares the fourth quality frame.
    // Digits 0 and 9 and a negative id all fall back to the frames of colour 1.
    const Case cases[] = {
        {100011, "ui_hero_fx1", "heroicon_0", "ui_card_back1"},
        {100044, "ui_hero_fx4", "heroicon_3", "ui_card_back4"},
        {100045, "ui_hero_fx4", "heroicon_4", "ui_card_back5"},  // the sheets draw four qualities
        {100010, "ui_hero_fx1", "heroicon_0", "ui_card_back1"},  // colour 0
        {100019, "ui_hero_fx1", "heroicon_0", "ui_card_back1"},  // colour 9
        {-7, "ui_hero_fx1", "heroicon_0", "ui_card_back1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cardId);
        EXPECT_EQ(hero_look::qualityFrame(c.cardId), c.quality);
        EXPECT_EQ(hero_look::iconFrame(c.cardId), c.icon);
        EXPECT_EQ(hero_look::cardFrame(c.cardId), c.card);
    }
    // The frame index is one below the argument, and 6 falls back to the first frame instead of
    // naming hero_icon5.
    EXPECT_EQ(hero_look::towerIconFrame(3), "hero_icon2");
    EXPECT_EQ(hero_look::towerIconFrame(6), "hero_icon0");
    EXPECT_EQ(hero_look::materialIcon(200003), "ui_icon_hun3");
    EXPECT_EQ(hero_look::materialIcon(200000), "ui_icon_hun1");
    EXPECT_EQ(hero_look::materialArt(200002), "ui_hun_2");
    // A skill icon drops the last two digits of the id: 1000203 / 100 is 10002.
    EXPECT_EQ(hero_look::skillIcon(1000203), "ui_skill_10002");
}

TEST(HeroLook, PortraitsNamesAndKindsOfCards) {
    // The portrait comes from the soldier id, not the card id: 30200 gives 2, while 39900 would
    // give 99 and falls back to 1.
    const fort::CardInfo guan = row(100021, 30200, "关羽");
    const fort::CardInfo odd = row(100091, 39900, "#ff0000红");
    EXPECT_EQ(hero_look::portraitOf(&guan), 2);
    EXPECT_EQ(hero_look::portraitOf(&odd), 1);  // no portrait 99
    EXPECT_EQ(hero_look::portraitOf(nullptr), 1);
    EXPECT_EQ(hero_look::smallPortrait(&guan), "hero2_2");
    EXPECT_EQ(hero_look::largePortrait(nullptr), "ui_hero_person_1");
    EXPECT_EQ(hero_look::towerPortrait(&guan), "shero002");
    EXPECT_EQ(hero_look::cardPicture(&guan), "ui_card_2");
    // A name is never taken for colour markup.
    EXPECT_EQ(hero_look::nameOf(&odd), "##ff0000红");
    EXPECT_EQ(hero_look::nameOf(nullptr), "");
    // The rows hold both ends of each range, so a bound that is off by one fails; 300001 lies
    // beyond both and is neither kind.
    for (const auto& [id, hero, material] : {std::tuple{100000, true, false}, std::tuple{199999, true, false},
                                             std::tuple{200000, false, true}, std::tuple{299999, false, true},
                                             std::tuple{300001, false, false}}) {
        EXPECT_EQ(hero_look::isHeroCard(id), hero) << id;
        EXPECT_EQ(hero_look::isMaterialCard(id), material) << id;
    }
}

}  // namespace
