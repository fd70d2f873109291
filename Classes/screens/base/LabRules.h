#pragma once

#include <string>

// What the laboratory shows: the remaining time of a research and the state
// of each soldier kind's row.
namespace lab_rules {

constexpr int kRows = 7;

// The remaining time: days, hours, minutes and seconds, the two or three
// largest parts that are there ("1天01小时01分", "1小时01分00秒", "59秒").
std::string researchTime(int seconds);

// One kind's row (row 0 is kind 101).
struct RowState {
    std::string cost;   // the next level's grain price, or "lab_maxlevel"'s text
    int price = 0;      // that grain price; 0 at the last level
    std::string level;  // the current level
    std::string note;   // "lab_request_level" when the laboratory is too low
    bool buttonShown = true;
    bool buttonEnabled = false;
    // The player's level is one the unit table does not have: no research.
    bool unavailable = false;
};
// With the laboratory's level and whether a research runs now.
RowState rowState(int row, int labLevel, bool researching);

}  // namespace lab_rules
