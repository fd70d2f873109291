/*
 * Stateless decisions over a card row, the colour lists and the player's balances, so the
 * functions can be called in any order. The two price kinds below are shared by purchase and
 * priceIcon, so a row that purchase can confirm also gets an icon.
 */
#include "screens/hero/HeroShopRules.h"

#include "fort/card/CardInfo.h"
#include "lumen/text/CheckedFormat.h"
#include "screens/hero/HeroLook.h"

namespace hero_shop_rules {

namespace {

constexpr int kGems = 0;
constexpr int kSoul = 3;

}  // namespace

std::vector<int> catalogue(Catalogue which, const std::array<std::vector<int>, 4>& colourLists) {
    // Each catalogue joins two neighbouring lists: Elite starts at index 2 and takes lists 2 and
    // 3.
    const std::size_t first = which == Catalogue::Ordinary ? 0 : 2;
    std::vector<int> rows = colourLists[first];
    rows.insert(rows.end(), colourLists[first + 1].begin(), colourLists[first + 1].end());
    return rows;
}

Purchase purchase(const fort::CardInfo* row, int soul, int gems) {
    if (!row) {
        return Purchase::NotForSale;
    }
    if (row->costtype == kSoul) {
        // A balance equal to the price is enough: 50 soul against a cost of 50 confirms.
        return soul < row->cost ? Purchase::TooLittleSoul : Purchase::Confirm;
    }
    if (row->costtype == kGems) {
        return gems < row->cost ? Purchase::TooFewGems : Purchase::Confirm;
    }
    return Purchase::NotForSale;
}

std::string priceIcon(const fort::CardInfo& row) {
    if (row.costtype == kSoul) {
        return "ui_main_img_hun";
    }
    return row.costtype == kGems ? "ui_icon_gem" : "";
}

std::string confirmText(const fort::CardInfo& row) {
    constexpr const char* kColours[] = {"00ff00", "0000ff", "ff00ff", "ff8800"};
    const int colour = hero_look::colourOf(row.heroid);
    // Colour 0 becomes 1 and colour 5 becomes 4, so for colours from 0 up, shown - 1 stays inside
    // the four entries.
    const int shown = colour == 0 ? 1 : (colour > 4 ? 4 : colour);
    return lumen::formatText("是否要购买英雄#%s【%s】", kColours[shown - 1], hero_look::nameOf(&row));
}

}  // namespace hero_shop_rules
