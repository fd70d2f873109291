#pragma once

// The promotion's rules without a screen: a promotion raises a card's level
// cap by 15 for soul.
namespace jingjie_rules {

constexpr int kCapStep = 15;
constexpr int kFirstCap = 20;

// ((cap - 20) / 15 + 1) x 150 x colour soul, the division truncated. Caps
// below 20 pay the first step's price rather than nothing; a colour outside
// 1 to 5 has no price (0): such a card is not promoted.
int price(int maxlevel, int colour);

// The promotion can be paid: a price, and at least as much soul.
bool canPay(int soul, int price);

}  // namespace jingjie_rules
