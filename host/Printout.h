#pragma once

#include <string>

namespace fort {
class LogicInfo;
}

namespace host {

// The player's record and base as text, one fact per line; in a battle,
// the battle too.
std::string describePlayer(const fort::LogicInfo& state);
// The army: queues, troop housings, the laboratory and the units on the map
// (PrintoutArmy.cpp).
std::string describeArmy(const fort::LogicInfo& state);
// The battle being fought or replayed; "" outside battles (BattlePrintout.cpp).
std::string describeBattle(const fort::LogicInfo& state);

}  // namespace host
