#pragma once

namespace fort {

// How a wounded hero card regains its hit points between battles: it heals
// linearly and reaches full after a time set by its level's tier. Pure
// arithmetic over explicit values; the card manager supplies the full hit
// points of the card's unit.
namespace HeroRecovery {

// Seconds a card of that level needs per tenth of its full hit points; 0 for
// a level outside 0 to 100 (no tier).
int secondsPerTenth(int level);

// Seconds still needed from currentHp to fullHp; 0 when nothing is missing or
// the level has no tier.
int secondsToFull(int fullHp, int level, int currentHp);

// Hit points regained over the elapsed seconds, 0 to fullHp (the cap is the
// full hit points, not the missing ones).
int regained(int fullHp, int level, int currentHp, int elapsedSeconds);

}  // namespace HeroRecovery

}  // namespace fort
