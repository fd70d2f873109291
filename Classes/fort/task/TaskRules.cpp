/*
 * Holds the beginner chain as two tables indexed by task number minus 1, one for goals and one for
 * awards. A task id is first turned into a number by taskNumber(); isDone() then picks the test
 * from the goal row, and award() returns the payments. No progress is stored here: the base and
 * deploy list come from the host, the speed-up flag and win count from the caller.
 */
#include "fort/task/TaskRules.h"

#include <array>

#include "fort/table/BuildingIds.h"
#include "fort/task/BaseBuilding.h"
#include "fort/task/ProgressHost.h"
#include "fort/unit/UnitIds.h"

namespace fort {
namespace task_rules {

namespace {

enum class Test {
    Level,     // highest level of the building kind
    Count,     // number of buildings of the kind
    SpeedUp,   // a construction was finished with gems
    Win,       // a battle was won
    Soldiers,  // 20 soldiers of type 101 stand ready
};

// kind and atLeast matter to Level and Count alone; the other tests ignore them, so their rows
// hold 0.
struct Goal {
    Test test;
    int kind;
    int atLeast;
};

// These codes reach ProgressHost::chgMoney unchanged through the payments, so they have to agree
// with its numbering.
constexpr int kGold = 1;
constexpr int kGrain = 2;
constexpr int kGems = 0;

namespace kind = building_id;

// By task number 1 to 23.
const std::array<Goal, kTaskCount> kGoals = {{
    {Test::Level, kind::kGrainField, 2},   {Test::SpeedUp, 0, 0},
    {Test::Level, kind::kGoldMine, 2},     {Test::SpeedUp, 0, 0},
    {Test::Soldiers, 0, 0},                {Test::Win, 0, 0},
    {Test::Soldiers, 0, 0},                {Test::Level, kind::kCannon, 2},
    {Test::Count, kind::kGrainField, 2},   {Test::SpeedUp, 0, 0},
    {Test::Count, kind::kGoldMine, 2},     {Test::SpeedUp, 0, 0},
    {Test::Win, 0, 0},                     {Test::Count, kind::kBarracks, 2},
    {Test::Soldiers, 0, 0},                {Test::Win, 0, 0},
    {Test::Level, kind::kGoldStorage, 2},  {Test::Level, kind::kGrainStorage, 2},
    {Test::Level, kind::kTownHall, 3},     {Test::Count, kind::kWall, 10},
    {Test::Level, kind::kCannon, 3},       {Test::Count, kind::kArcherTower, 1},
    {Test::Level, kind::kTownHall, 4},
}};

// Same order as kGoals, so a task inserted in one table has to be inserted in the other. Row 6,
// for example, pays 500 gold and then 500 grain for the first battle task.
const std::array<std::vector<Payment>, kTaskCount> kAwards = {{
    {{kGold, 500}},
    {{kGems, 10}},
    {{kGrain, 500}},
    {{kGems, 10}},
    {{kGrain, 500}},
    {{kGold, 500}, {kGrain, 500}},
    {{kGrain, 300}},
    {{kGold, 500}},
    {{kGold, 500}},
    {{kGems, 50}},
    {{kGrain, 500}},
    {{kGems, 50}},
    {{kGems, 50}, {kGold, 500}},
    {{kGold, 500}},
    {{kGrain, 500}},
    {{kGold, 500}, {kGrain, 500}},
    {{kGrain, 1500}},
    {{kGold, 1500}},
    {{kGold, 3000}, {kGrain, 3000}},
    {{kGold, 500}},
    {{kGold, 500}},
    {{kGold, 500}},
    {{kGold, 20000}, {kGrain, 20000}},
}};

constexpr int kSoldierType = unit_id::kFirstSoldierType;
constexpr int kSoldiersNeeded = 20;

// The first deploy entry of a type-101 soldier, at any level, has 20 or more.
bool soldiersReady(ProgressHost& game) {
    // The list is rebuilt on each test, so the count follows the troop housings and not an earlier
    // list.
    for (const DeployCount& entry : game.rebuildDeployList()) {
        if (unit_id::typeOf(entry.unitId) == kSoldierType) {
            return entry.count >= kSoldiersNeeded;
        }
    }
    return false;
}

}  // namespace

int taskNumber(int taskId) {
    // 10001 gives 1 and 10023 gives 23, while 10024, the id after the last claim, gives 0 and so
    // reads as no current task.
    return taskId >= kFirstTaskId && taskId <= kLastTaskId ? taskId - 10000 : 0;
}

// The host is taken non-const because the soldiers test rebuilds its deploy list.
bool isDone(int number, ProgressHost& game, bool speedUpDone, int battlesWon) {
    if (number < 1 || number > kTaskCount) {
        return false;
    }
    // The range check above keeps this index within 0 to 22; task 19 reads row 18, a town hall of
    // level 3 or more.
    const Goal& goal = kGoals[static_cast<std::size_t>(number - 1)];
    switch (goal.test) {
        case Test::Level:
            return census::highestLevel(game.ownBuildings(), goal.kind) >= goal.atLeast;
        case Test::Count:
            return census::countKind(game.ownBuildings(), goal.kind) >= goal.atLeast;
        case Test::SpeedUp:
            return speedUpDone;
        case Test::Win:
            return battlesWon >= 1;
        case Test::Soldiers:
            return soldiersReady(game);
    }
    return false;
}

std::vector<Payment> award(int number) {
    if (number < 1 || number > kTaskCount) {
        return {};
    }
    return kAwards[static_cast<std::size_t>(number - 1)];
}

}  // namespace task_rules
}  // namespace fort
