#include "fort/task/TaskRules.h"

#include <array>

#include "fort/task/BaseBuilding.h"
#include "fort/task/ProgressHost.h"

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

struct Goal {
    Test test;
    int kind;
    int atLeast;
};

constexpr int kGold = 1;
constexpr int kGrain = 2;
constexpr int kGems = 0;

// By task number 1 to 23.
const std::array<Goal, kTaskCount> kGoals = {{
    {Test::Level, 203, 2},  {Test::SpeedUp, 0, 0}, {Test::Level, 205, 2},  {Test::SpeedUp, 0, 0},
    {Test::Soldiers, 0, 0}, {Test::Win, 0, 0},     {Test::Soldiers, 0, 0}, {Test::Level, 101, 2},
    {Test::Count, 203, 2},  {Test::SpeedUp, 0, 0}, {Test::Count, 205, 2},  {Test::SpeedUp, 0, 0},
    {Test::Win, 0, 0},      {Test::Count, 302, 2}, {Test::Soldiers, 0, 0}, {Test::Win, 0, 0},
    {Test::Level, 206, 2},  {Test::Level, 204, 2}, {Test::Level, 201, 3},  {Test::Count, 103, 10},
    {Test::Level, 101, 3},  {Test::Count, 102, 1}, {Test::Level, 201, 4},
}};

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

constexpr int kSoldierType = 101;
constexpr int kSoldiersNeeded = 20;

// The first deploy entry of a type-101 soldier, at any level, has 20 or more.
bool soldiersReady(ProgressHost& game) {
    for (const DeployCount& entry : game.rebuildDeployList()) {
        if (entry.unitId / 100 == kSoldierType) {
            return entry.count >= kSoldiersNeeded;
        }
    }
    return false;
}

}  // namespace

int taskNumber(int taskId) {
    return taskId >= kFirstTaskId && taskId <= kLastTaskId ? taskId - 10000 : 0;
}

bool isDone(int number, ProgressHost& game, bool speedUpDone, int battlesWon) {
    if (number < 1 || number > kTaskCount) {
        return false;
    }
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
