#pragma once

#include <string>

namespace fort {
struct CardInfo;
}

// How a card looks on the hero screens, from its card id and its catalogue
// row alone: the frames of its colour, its portraits and its name. Colours
// and ids come from the server and the packs, so every name made here stays
// within the frames the sheets have.
namespace hero_look {

// The colour (quality) of a card id, 1 to 5; 0 for a last digit outside them.
int colourOf(int cardId);
bool isHeroCard(int cardId);      // 100000 to 199999
bool isMaterialCard(int cardId);  // 200000 to 299999: skill-upgrade material

// The portrait number of a row: (soldierid mod 10000) / 100, 1 to 8; 1 for
// no row or a number the sheets have no portrait for.
int portraitOf(const fort::CardInfo* row);

// The turning quality frame "ui_hero_fx%d": colours 1 to 4 their own, 5 the
// frame of 4 (the sheets draw four), any other the frame of 1.
std::string qualityFrame(int cardId);
// The card frame of the strips "heroicon_%d" (colour - 1) and of the
// appointment towers "hero_icon%d"; an unknown colour draws colour 1's.
std::string iconFrame(int cardId);
std::string towerIconFrame(int colour);
// The older hero window's card frame "ui_card_back%d", 1 to 5 (1 for other colours).
std::string cardFrame(int cardId);

// Portraits by size: the strips' "hero2_%d", the large "ui_hero_person_%d",
// the appointment towers' "shero%03d", the older window's card "ui_card_%d".
std::string smallPortrait(const fort::CardInfo* row);
std::string largePortrait(const fort::CardInfo* row);
std::string towerPortrait(const fort::CardInfo* row);
std::string cardPicture(const fort::CardInfo* row);
// A material card's icon "ui_icon_hun%d" and its large art "ui_hun_%d", by
// the id's last two digits (1 to 3; 1 for others).
std::string materialIcon(int cardId);
std::string materialArt(int cardId);

// A skill's icon "ui_skill_%d" by its type (the skill id / 100).
std::string skillIcon(int skillId);

// The card's name made safe for a coloured text: "#" would start a colour.
// "" without a row.
std::string nameOf(const fort::CardInfo* row);

}  // namespace hero_look
