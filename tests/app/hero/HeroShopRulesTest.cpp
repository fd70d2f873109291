// The hero shop's catalogues, purchases and confirmation, as tables.
#include <gtest/gtest.h>

#include "fort/card/CardInfo.h"
#include "screens/hero/HeroShopRules.h"

namespace {

using hero_shop_rules::Purchase;

// In these tables cost type 3 is soul and 0 is gems; 1 and 2, gold and grain, are not sold for.
fort::CardInfo priced(int heroid, int costtype, int cost, const std::string& name = "赵云") {
    fort::CardInfo row;
    row.heroid = heroid;
    row.costtype = costtype;
    row.cost = cost;
    row.name = name;
    return row;
}

TEST(HeroShopRules, OrdinaryHoldsColoursOneAndTwoEliteThreeAndFourInTableOrder) {
    // The index is the colour less one. The ids inside a list are out of order on purpose: a
    // catalogue sorted by id would put 100011 before 100031 and fail.
    const std::array<std::vector<int>, 4> lists = {
        std::vector<int>{100031, 100011, 100021}, std::vector<int>{100052, 100012}, std::vector<int>{100013},
        std::vector<int>{100064, 100014}};
    EXPECT_EQ(hero_shop_rules::catalogue(hero_shop_rules::Catalogue::Ordinary, lists),
              (std::vector<int>{100031, 100011, 100021, 100052, 100012}));
    EXPECT_EQ(hero_shop_rules::catalogue(hero_shop_rules::Catalogue::Elite, lists),
              (std::vector<int>{100013, 100064, 100014}));
}

TEST(HeroShopRules, ACardIsSoldWhileThePriceIsHeld) {
    struct Case {
        const char* name;
        fort::CardInfo row;
        int soul, gems;
        Purchase purchase;
        const char* icon;
    };
    // Each pair of rows sits on both sides of the price: exactly the price buys, one less does
    // not. The short rows hold 5000 of the other currency, so a check against the wrong purse
    // would let them through and fail here.
    const Case cases[] = {
        {"soul equal to the price", priced(100011, 3, 300), 300, 0, Purchase::Confirm, "ui_main_img_hun"},
        {"one soul short", priced(100011, 3, 300), 299, 5000, Purchase::TooLittleSoul, "ui_main_img_hun"},
        {"gems equal to the price", priced(100014, 0, 1000), 0, 1000, Purchase::Confirm, "ui_icon_gem"},
        {"one gem short", priced(100014, 0, 1000), 5000, 999, Purchase::TooFewGems, "ui_icon_gem"},
        {"priced in gold", priced(100014, 1, 10), 5000, 5000, Purchase::NotForSale, ""},
        {"priced in grain", priced(100014, 2, 10), 5000, 5000, Purchase::NotForSale, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hero_shop_rules::purchase(&c.row, c.soul, c.gems), c.purchase);
        EXPECT_EQ(hero_shop_rules::priceIcon(c.row), c.icon);
    }
    // A card without a table row cannot be bought, however much the player holds.
    EXPECT_EQ(hero_shop_rules::purchase(nullptr, 5000, 5000), Purchase::NotForSale);
}

TEST(HeroShopRules, TheConfirmationNamesTheCardInItsColour) {
    // The colour is the last digit of the id. Colour 5 has no text colour of its own and shares
    // the orange of colour 4.
    const struct {
        int heroid;
        const char* text;
    } cases[] = {
        {100051, "是否要购买英雄#00ff00【赵云】"},
        {100052, "是否要购买英雄#0000ff【赵云】"},
        {100053, "是否要购买英雄#ff00ff【赵云】"},
        {100054, "是否要购买英雄#ff8800【赵云】"},
        {100055, "是否要购买英雄#ff8800【赵云】"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hero_shop_rules::confirmText(priced(c.heroid, 3, 1)), c.text) << c.heroid;
    }
    // A name from the table cannot recolour the text.
    EXPECT_EQ(hero_shop_rules::confirmText(priced(100054, 3, 1, "#ffffff赵")), "是否要购买英雄#ff8800【##ffffff赵】");
}

}  // namespace
