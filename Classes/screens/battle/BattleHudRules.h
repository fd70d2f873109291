#pragma once

#include <string>

// The rules the battle HUD and the replay overlay share, without a screen:
// the stars earned while a battle runs, the destruction and countdown texts,
// and the player's storage as the loot fills it.
namespace battle_hud {

constexpr int kMaxStars = 3;

// Stars as the running battle earns them: one at half destruction (once),
// one when the town hall falls, three at complete destruction; never more
// than three.
struct StarCount {
    int stars = 0;
    bool halfGiven = false;

    // The destruction changed; true when the stars changed.
    bool onDestruction(float ratio);
    void onTownHall();
};

// "%d%%" of the destroyed share, truncated.
std::string percentText(float ratio);
// "%ds" of the whole seconds left, never below 0.
std::string secondsText(int msLeft);
int wholeSeconds(int msLeft);

// What the storage holds with the loot, at most its capacity.
int withLoot(int held, int loot, int capacity);

}  // namespace battle_hud
