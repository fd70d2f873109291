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
// The hero cards: pool, soul, battle slots and the own bag (HeroPrintout.cpp).
std::string describeHeroes();
// The current task, the achievements, the activity stages claimed and the
// levels whose reward was paid (RewardPrintout.cpp).
std::string describeRewards(const fort::LogicInfo& state);
// The battle being fought or replayed; "" outside battles (BattlePrintout.cpp).
std::string describeBattle(const fort::LogicInfo& state);
// The tutorial's pair and lock, and the check-in's days (PrintoutGuide.cpp).
std::string describeTutorial(const fort::LogicInfo& state);
// The clan, its members and chat, and the player ranking when there is one (PrintoutClan.cpp).
std::string describeClan(const fort::LogicInfo& state);
// The map scene as a play script sees it: its buildings, the camera (the
// world layer's position and zoom: a tile's screen point is its world point
// times the zoom plus the position) and the current building.
std::string describeScene();

}  // namespace host
