/*
 * Works out what the shop's cells offer from numbers the caller passes in and from two fixed
 * tables. It reads no player state and changes nothing, so the same input gives the same offer.
 * Row numbers are clamped before a table is read, so a row past either end gets the nearest entry.
 */
#include "screens/base/ShopRules.h"

#include <algorithm>

#include "lumen/text/CheckedFormat.h"

namespace shop_rules {

namespace {

struct TopUpRow {
    int share;  // capacity / share; 0 fills the store
    int messageType;
    const char* name;
};
constexpr TopUpRow kTopUps[kTopUpRows] = {
    {10, 117, "增加一成黄金"}, {2, 118, "增加五成黄金"}, {0, 119, "补满黄金"},
    {10, 120, "增加一成粮草"}, {2, 121, "增加五成粮草"}, {0, 122, "补满粮草"},
};
constexpr Shield kShields[kShieldRows] = {
    {1, 100, "免战1天", "buy_mianzhan1"},
    {2, 150, "免战2天", "buy_mianzhan2"},
    {7, 250, "免战7天", "buy_mianzhan7"},
};
constexpr int kFirstTopUpPicture = 6;

}  // namespace

TopUp topUp(int row, int money, int capacity) {
    const TopUpRow& source = kTopUps[std::clamp(row, 0, kTopUpRows - 1)];
    TopUp offer;
    offer.gold = row < 3;
    offer.messageType = source.messageType;
    offer.name = source.name;
    offer.picture = kFirstTopUpPicture + row;
    // Widened before subtracting so the difference cannot overflow an int. With capacity 1000 and
    // money 950 the room is 50: the tenth row would add 100 and is disabled, while the filling row
    // adds exactly 50.
    const long long room = static_cast<long long>(capacity) - money;
    if (source.share == 0) {
        // More than the store holds (a capacity that shrank) fills nothing.
        offer.amount = static_cast<int>(std::max(0LL, room));
        offer.disabled = room <= 0;
    } else {
        offer.amount = std::max(0, capacity / source.share);
        offer.disabled = room < offer.amount;
    }
    return offer;
}

std::string topUpQuestion(bool gold, int gems, int amount) {
    return lumen::formatText(gold ? "您是否要花费%d钻石购买%d金币？" : "您是否要花费%d钻石购买%d粮草？", gems, amount);
}

const Shield& shield(int row) {
    return kShields[std::clamp(row, 0, kShieldRows - 1)];
}

// A max of 0 asks for the row's own level. A negative max passes both tests and stays buyable.
// With cur 2, max 2, topLevelMax 5 and nextLevel 4 the line asks for level 4.
Limit buildingLimit(int cur, int max, int tableLevel, int topLevelMax, int nextLevel) {
    Limit limit;
    if (max == 0) {
        limit.buyable = false;
        limit.text = lumen::formatText("需要%d级主基地", tableLevel);
        limit.x = 35;
    } else if (max > 0 && cur >= max) {
        limit.buyable = false;
        // No higher town hall allows more: the count is at its limit for good.
        if (topLevelMax == cur || nextLevel == 0) {
            limit.text = "建筑数量已达上限";
            limit.x = 20;
        } else {
            limit.text = lumen::formatText("需要%d级主基地", nextLevel);
            limit.x = 35;
        }
    }
    return limit;
}

}  // namespace shop_rules
