#pragma once

#include <memory>
#include <string>
#include <vector>

namespace fort {

struct BuildingInfo;
struct UserBuildingInfo;

// The rules of construction that need no player state: prices and
// shortages, what a record takes from a level's row, the build-time text.
namespace construction {

// Record states.
constexpr int kRecordPlaced = -1;  // placed from the shop, not bought
constexpr int kRecordBuilding = 1;  // a job runs: construction, upgrade or removal
constexpr int kRecordWorking = 2;

struct Price {
    int moneyCode;
    int amount;
};

// 1 when `have` pays for the price; otherwise the shortage code -(money) - 2
// with missing = price - have (never the whole price when some is there).
int shortageOf(const Price& price, int have, int& missing);

// The next hut's price: the first hut's cost times the huts there are (64-bit, clamped).
int workerHutPrice(int firstHutCost, int workers);

// A finished level's storage capacities (not for producers).
void takeCapacities(UserBuildingInfo& record, const BuildingInfo& row);
// A level's production: capacity and rate; uncollected time starts again.
void takeProduction(UserBuildingInfo& record, const BuildingInfo& row);
// The record becomes the row's level, its job starting at `now`; true when
// the level needs no time and is complete at once (capacities taken).
bool turnToLevel(UserBuildingInfo& record, const BuildingInfo& next, int now);
// A cancelled upgrade: the record is the row's level again, working.
void returnToLevel(UserBuildingInfo& record, const BuildingInfo& previous, int now);

// "%d天", else "%d小时", else "%d分", else "无需时间".
std::string buildTimeText(int days, int hours, int minutes);

// Takes the record out of the list (first match) and hands it over; null
// when it is not there.
std::unique_ptr<UserBuildingInfo> takeRecord(std::vector<std::unique_ptr<UserBuildingInfo>>& records,
                                             const UserBuildingInfo* record);
// The same, deleting it.
void dropRecord(std::vector<std::unique_ptr<UserBuildingInfo>>& records, const UserBuildingInfo* record);

}  // namespace construction

// True (logged) while requests of an earlier run wait to be replayed: a
// change the player makes then would never reach the server, so it is refused.
bool journalWaits(const char* operation);
}  // namespace fort
