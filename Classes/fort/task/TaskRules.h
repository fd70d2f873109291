#pragma once

#include <vector>

namespace fort {

class ProgressHost;

// The fixed rules of the beginner chain: which task is which, when each is
// done and what its claim pays.
namespace task_rules {

constexpr int kTaskCount = 23;
constexpr int kFirstTaskId = 10001;
constexpr int kLastTaskId = 10000 + kTaskCount;
constexpr int kAllDoneId = kLastTaskId + 1;  // every task claimed

// One payment of a claim: a money code (0 gems, 1 gold, 2 grain) and an amount.
struct Payment {
    int moneyCode = 0;
    int amount = 0;
};

// The task number 1 to 23 of a task id, 0 for an id outside the chain.
int taskNumber(int taskId);

// Whether the task of that number is done: building levels and counts read
// from the own base, the soldiers test rebuilds the deploy list. A number
// outside 1 to 23 is never done.
bool isDone(int number, ProgressHost& game, bool speedUpDone, int battlesWon);

// What claiming the task of that number pays, in order; nothing outside 1 to 23.
std::vector<Payment> award(int number);

}  // namespace task_rules

}  // namespace fort
