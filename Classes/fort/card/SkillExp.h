#pragma once

namespace fort {

// How skill experience turns into skill levels. A card of colour c (card id
// % 10) needs base(c) x 2^L to rise from skill level L to L + 1, with base 8,
// 10, 12, 18, 25 for colours 1 to 5 and L from 0 to 9; anything else needs 0.
namespace SkillExp {

constexpr int kMaxSkillLevel = 9;

// The need from skill level L to L + 1 for the card's colour.
int levelUpNeed(int cardId, int level);

// e plus the needs of levels 0 to n - 1: the experience counted from level 0
// (clamped to 32 bits).
int total(int cardId, int skillLevel, int skillExp);

// The skill level and the leftover that a total counted from level 0 gives;
// the level never exceeds 9.
void levelOf(int cardId, int totalExp, int& level, int& leftover);

}  // namespace SkillExp

}  // namespace fort
