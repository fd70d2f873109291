#pragma once

#include <array>
#include <string>
#include <vector>

namespace fort {
struct CardInfo;
}

// The hero shop's rules without a screen: its two catalogues, whether a
// card can be bought, and the confirmation's text.
namespace hero_shop_rules {

enum class Catalogue { Ordinary, Elite };

// Ordinary: the cards of colour 1, then of colour 2; elite: colours 3 and 4;
// each in table order (the card manager's colour lists).
std::vector<int> catalogue(Catalogue which, const std::array<std::vector<int>, 4>& colourLists);

enum class Purchase {
    Confirm,        // the confirmation opens
    TooLittleSoul,  // the soul shortage box
    TooFewGems,     // the gem shortage box
    NotForSale,     // a row that is gone, or priced in gold or grain: nothing
};

// Soul-priced (money kind 3) and gem-priced (kind 0) cards are sold while the
// player holds their price; the shop sells nothing for gold or grain.
Purchase purchase(const fort::CardInfo* row, int soul, int gems);

// The money icon of a row's price: "ui_main_img_hun", "ui_icon_gem", or ""
// for a price the shop does not take.
std::string priceIcon(const fort::CardInfo& row);

// "是否要购买英雄【name】", the name and its brackets in the colour of the card
// (green, blue, magenta, orange for 1 to 4; colour 5 as 4).
std::string confirmText(const fort::CardInfo& row);

}  // namespace hero_shop_rules
