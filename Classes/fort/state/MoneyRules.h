#pragma once

namespace fort {

// The arithmetic of money, prices and production. Products of times and
// rates are taken in 64 bits; every result fits a signed 32-bit field.

// Whole units produced in that many seconds at a rate per hour; within the
// 32-bit range.
int producedOver(int seconds, int perHour);
// What a producer offers after that many seconds: producedOver, capped at
// its capacity and never below 0.
int harvestAmount(int seconds, int perHour, int capacity);

// A gold or grain total after a change: at least the capacity gives the
// capacity, below 0 gives 0.
int changedTotal(int total, int amount, int capacity);
// Gems after a change: a loss larger than the balance changes nothing.
int changedGems(int gems, int amount);

// The gold or grain that gems buy: 200 x gems^(4/3), rounded up, computed in
// single precision with the exponent as a single-precision constant.
int countGem2Other(int gems);
// The gems that buy that much gold or grain: (amount / 200)^0.75, rounded up.
int countOther2Gem(int amount);

// Gems to finish a job with that many seconds left at once: one per started
// 240 s; 0 when nothing is left.
int gemsForSeconds(int seconds);

// The gold price of one opponent search by the own town-hall level; 0 for a
// level outside 1 to 10.
int findGoldPrice(int townhallLevel);

}  // namespace fort
