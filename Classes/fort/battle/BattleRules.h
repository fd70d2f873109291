#pragma once

namespace fort {

struct UserBuildingInfo;

// The battle's arithmetic, apart from any scene: trophies, stars, the end
// test and the loot a damaged or destroyed building gives.
namespace battle_rules {

// Trophies won (positive) or lost for the stars, the opponent's town-hall
// level minus the own and the opponent's trophies minus the own.
int countWarCup(int stars, int townhallDiff, int cupDiff);
// The opponent's trophies minus the own, held within 32 bits: both are the
// server's numbers, and their difference may not fit.
int cupDifference(int theirs, int mine);

// The stars once the battle stops: half the base adds one, all of it makes three.
int starsAtStop(int stars, float ratio);

// What the end test looks at.
struct EndState {
    bool defenceStage = false;
    bool wavesSpent = false;   // a defence stage's waves have all come
    int attackersLeft = 0;     // attacking units the scene still counts
    int buildingsLeft = 0;     // destructible buildings still standing
    int unitsToDeploy = 0;     // the deploy bar's units not yet deployed
};

struct EndVerdict {
    bool over = false;
    int stars = -1;  // the stars the end sets; -1 leaves them
};

EndVerdict endTest(const EndState& state);

// Whole amounts of gold and grain handed out.
struct Loot {
    int gold = 0;
    int oil = 0;
};

// A building of `maxHp` hit points lost `lostHp` of them: for each resource
// it stores, lostHp / maxHp of the stored amount drains, counted exactly in
// integers. The whole amounts are handed out (and taken off the remaining
// loot) and what is left below one whole waits for the next hit, so the hits
// of a building taken from full to empty hand out exactly what it stored.
// Never more than the remaining loot (a healed building is hit again).
Loot drainLoot(UserBuildingInfo& record, int lostHp, int maxHp);
// A building fell: whatever whole remaining loot it still had.
Loot takeRemainingLoot(UserBuildingInfo& record);
// What the opponent can still give of an amount: 0 to `available`.
int capLoot(int amount, int available);

}  // namespace battle_rules
}  // namespace fort
