#pragma once

namespace fort {

// Notification ids: a caller raises one after changing the state it names;
// listeners read the new state from the player state or the clan state.
// 4 and 10 are not used.
namespace NotifyId {
constexpr int MoneyChanged = 1;           // the player's money or player data
constexpr int UnitDeployed = 2;           // a unit was deployed in a battle
constexpr int BattleOver = 3;
constexpr int LootChanged = 5;            // loot or destruction
constexpr int OpponentReady = 6;          // the opponent's or the stage's base
constexpr int TownHallDestroyed = 7;      // the opponent's town hall
constexpr int LoadingProgress = 8;
constexpr int GuideBuildingBuilt = 9;     // the building the tutorial waits for
constexpr int LevelUp = 11;
constexpr int RankingArrived = 12;
constexpr int BattleLogArrived = 15;
constexpr int AchievementChanged = 16;    // achievement counters
constexpr int AchievementClaimable = 17;  // an award can be claimed
constexpr int ReplayEnded = 18;
constexpr int CardBagArrived = 19;
constexpr int CardDrawn = 20;
constexpr int CardSkillChanged = 21;
constexpr int OwnClanLed = 22;            // the own clan, led by the player
constexpr int OwnClanArrived = 23;        // the own clan, or none once the player left it
constexpr int ClanListArrived = 24;
constexpr int OtherClanArrived = 25;
constexpr int ClanChatArrived = 26;       // each chat line, and the list's end
constexpr int NetworkFailed = 27;         // a request failed for the fourth time
constexpr int CardDrawRefused = 28;       // the server could not pay a draw (its money is in)
}  // namespace NotifyId

}  // namespace fort
