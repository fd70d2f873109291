#pragma once

// The hero window's arithmetic without a screen: levelling a card from the
// stored-experience pool, the pool's jar, and which of the two buttons at the
// same place (upgrade, promotion) the hero tab shows.
namespace hero_rules {

// What one press of the upgrade button does.
struct LevelPress {
    enum class Outcome {
        Nothing,  // an empty pool, or no need to level towards (no unit row)
        Refused,  // the card would pass the player's level
        Added,
    };
    Outcome outcome = Outcome::Nothing;
    int amount = 0;         // experience moved from the pool to the card
    bool levelsUp = false;  // the card reaches its next level with it
};

// A press on a card at level `cardLevel` (its curlevel; shown one higher)
// holding `cardExp` of the `need` its unit row asks to level: a third of the
// need, at least 1 and at most what the pool holds. Refused when the shown
// level is the player's and the press would reach the need, or when the card
// is above the player already. So a card never passes its player: whatever
// caps promotions give, the player table's last level bounds the card's.
LevelPress levelPress(int pool, int cardExp, int need, int cardLevel, int playerLevel);

// The jar's fill: the pool over its capacity, at most 1. Without a capacity
// (no hero hall) a pool that holds anything shows a full jar, an empty one an
// empty jar.
float jarFill(int pool, int capacity);

// The hero tab shows the upgrade button below the cap, the promotion button
// at it; a selected card whose shown level is 96 or more gets neither.
bool showsUpgrade(int curlevel, int maxlevel);
constexpr int kPromotionBound = 96;
bool offersPromotion(int curlevel);

}  // namespace hero_rules
