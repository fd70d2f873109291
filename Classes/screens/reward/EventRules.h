#pragma once

#include <array>
#include <string>
#include <vector>

// The test-period event's arithmetic: its five milestone lists (what each
// measures, its milestones and awards), which row offers its claim, and the
// tab glows.
namespace event_rules {

enum class List { SignIn, TownHall, Achievements, Honour, HeroLevel };

// What a list measures its milestones against, and what has been claimed,
// as the player state holds them now.
struct Facts {
    int lifeDay = 0;        // the server's day count (sign-in)
    int townHallLevel = 0;  // of the town hall's last completed construction
    int completeKinds = 0;  // achievement kinds with all three stars
    int trophies = 0;
    int heroLevel = 1;      // the best own hero card's level plus 1
    // Claimed so far, by list: the server's counters.
    int signIns = 0;
    int townHalls = 0;
    int achievements = 0;
    int honours = 0;
    int heroLevels = 0;
    int growthAward = 0;    // the growth-task award: 0 not claimed
    int currentTaskId = 0;  // of the beginner chain
};

struct ListData {
    int rows;
    int ctrl;                  // of the claim's request
    std::vector<int> milestones;  // what the measured value must reach, row 0 first
    std::vector<int> gems;        // the award of each milestone; empty for the honour list
};
const ListData& listData(List list);
// The hero card of each honour milestone, k = 0 first.
const std::vector<int>& honourCards();

// The value a list measures and its claimed count.
int measured(List list, const Facts& facts);
int claimed(List list, const Facts& facts);
// Whether milestone k is attained (the sign-in list: its day has come).
bool attained(List list, int k, const Facts& facts);

enum class RowState { Bare, Claim, Claimed };
// A row offers its claim when its milestone is attained and every earlier
// one is claimed; it is marked claimed when attained and claimed.
RowState rowState(List list, int k, const Facts& facts);
// The milestone a press may claim: k itself when its row offers the claim
// now, -1 otherwise (the counters changed since the row was built).
int claimable(List list, int k, const Facts& facts);

// The growth-task award shows while the whole chain is done and it is not claimed.
bool growthAwardOpen(const Facts& facts);
bool growthAwardDone(const Facts& facts);

constexpr int kGrowthGold = 200000;
constexpr int kGrowthGrain = 200000;
constexpr int kGrowthGems = 2000;
constexpr int kGrowthCtrl = 2;

// The tabs that glow: 0, 2, 3, 4, 5 and 6.
constexpr std::array<int, 6> kGlowingTabs = {0, 2, 3, 4, 5, 6};
// Whether a tab glows: its next milestone can be claimed. A counter beyond
// its list (every milestone claimed, or a count no list has) glows for nothing.
bool glows(int tab, const Facts& facts);

}  // namespace event_rules
