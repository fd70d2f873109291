/*
 * Turns card ids and catalogue rows into sprite frame names and display names, without keeping any
 * state. Each card id is read by its digits: the last one is the colour, the last two are a
 * material's kind. Numbers outside the drawn range fall back to the first picture, except in
 * skillIcon, which uses its quotient as it is.
 */
#include "screens/hero/HeroLook.h"

#include "fort/card/CardInfo.h"
#include "lumen/atlas/MapFont2.h"
#include "lumen/text/CheckedFormat.h"

namespace hero_look {

namespace {

constexpr int kPortraits = 8;
constexpr int kMaterialArts = 3;
constexpr int kDrawnQualities = 4;

int colourOrFirst(int cardId) {
    const int colour = colourOf(cardId);
    return colour == 0 ? 1 : colour;
}

}  // namespace

int colourOf(int cardId) {
    // 100015 gives 5, while 100017 gives 0, which the frame functions turn into colour 1 through
    // colourOrFirst.
    const int colour = cardId % 10;
    return colour >= 1 && colour <= 5 ? colour : 0;
}

bool isHeroCard(int cardId) {
    return cardId >= 100000 && cardId <= 199999;
}

bool isMaterialCard(int cardId) {
    return cardId >= 200000 && cardId <= 299999;
}

int portraitOf(const fort::CardInfo* row) {
    // A soldierid of 10300 leaves 300 and gives portrait 3; 10900 gives 9, beyond the eight
    // portraits, and falls back to 1.
    const int number = row ? row->soldierid % 10000 / 100 : 0;
    return number >= 1 && number <= kPortraits ? number : 1;
}

std::string qualityFrame(int cardId) {
    const int colour = colourOrFirst(cardId);
    return lumen::formatText("ui_hero_fx%d", colour > kDrawnQualities ? kDrawnQualities : colour);
}

std::string iconFrame(int cardId) {
    return lumen::formatText("heroicon_%d", colourOrFirst(cardId) - 1);
}

std::string towerIconFrame(int colour) {
    // Takes the colour itself, not a card id, and the frames count from 0: colour 3 gives
    // hero_icon2.
    return lumen::formatText("hero_icon%d", (colour >= 1 && colour <= 5 ? colour : 1) - 1);
}

std::string cardFrame(int cardId) {
    return lumen::formatText("ui_card_back%d", colourOrFirst(cardId));
}

std::string smallPortrait(const fort::CardInfo* row) {
    return lumen::formatText("hero2_%d", portraitOf(row));
}

std::string largePortrait(const fort::CardInfo* row) {
    return lumen::formatText("ui_hero_person_%d", portraitOf(row));
}

std::string towerPortrait(const fort::CardInfo* row) {
    return lumen::formatText("shero%03d", portraitOf(row));
}

std::string cardPicture(const fort::CardInfo* row) {
    return lumen::formatText("ui_card_%d", portraitOf(row));
}

std::string materialIcon(int cardId) {
    // 200003 gives kind 3; 200010 gives 10, which has no art and draws kind 1.
    const int kind = cardId % 100;
    return lumen::formatText("ui_icon_hun%d", kind >= 1 && kind <= kMaterialArts ? kind : 1);
}

std::string materialArt(int cardId) {
    const int kind = cardId % 100;
    return lumen::formatText("ui_hun_%d", kind >= 1 && kind <= kMaterialArts ? kind : 1);
}

std::string skillIcon(int skillId) {
    return lumen::formatText("ui_skill_%d", skillId / 100);
}

std::string nameOf(const fort::CardInfo* row) {
    return row ? lumen::MapFont2::escapeMarkup(row->name) : std::string();
}

}  // namespace hero_look
