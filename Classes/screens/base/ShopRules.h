#pragma once

#include <string>

// What the shop's cells offer, from the player's numbers at the moment: the
// six resource top-ups of category 1, the three shields of category 6 and the
// count line of a building cell.
namespace shop_rules {

constexpr int kTopUpRows = 6;
constexpr int kShieldRows = 3;
// The worker-hut row of category 3 (code 305) shows no price at five huts.
constexpr int kWorkerHutCode = 305;
constexpr int kMostWorkerHuts = 5;

// One top-up row: rows 0 to 2 add gold, 3 to 5 grain (a tenth of the
// capacity, half of it, what fills it).
struct TopUp {
    bool gold = true;      // else grain
    int amount = 0;        // what the row adds; never below 0
    bool disabled = false;
    int messageType = 0;   // the question's box: 117 to 122
    int picture = 0;       // "ui_shop_%02d"
    const char* name = "";
};
// The row's offer for the money of its kind and its capacity.
TopUp topUp(int row, int money, int capacity);
// "您是否要花费%d钻石购买%d金币？" or the same for grain.
std::string topUpQuestion(bool gold, int gems, int amount);

// One shield row: 1, 2 or 7 days for 100, 150 or 250 gems.
struct Shield {
    int days;
    int gems;
    const char* name;
    const char* boughtKey;  // the view string of the notice after buying
};
const Shield& shield(int row);

// The limit of a building row: whether it can be bought and, when not, the
// line that says why and where it stands.
struct Limit {
    bool buyable = true;
    std::string text;
    float x = 0;
};
// cur and max: built and allowed now; tableLevel: the row's own town-hall
// level; topLevelMax: allowed at town-hall level 10; nextLevel: the lowest
// higher level that allows more (0 when none does).
Limit buildingLimit(int cur, int max, int tableLevel, int topLevelMax, int nextLevel);

}  // namespace shop_rules
