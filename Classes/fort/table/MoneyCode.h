#pragma once

#include <string>

namespace fort {

// Money codes, the same in tables, requests, rewards and prices. Grain is
// called oil in code and on the wire, and "Elixir" in the tables.
namespace MoneyCode {
constexpr int Gem = 0;
constexpr int Gold = 1;
constexpr int Oil = 2;
constexpr int None = -1;  // a building that produces nothing
}  // namespace MoneyCode

// A table's price money: "Diamonds", "Gold" or "Elixir" (exact case); any
// other text reads as gold.
int priceMoneyCode(const std::string& text);
// A table's produced money: "Gold" or "Elixir"; anything else is none.
int producedMoneyCode(const std::string& text);

}  // namespace fort
