/*
 * Decides from a Facts snapshot what each milestone row and tab shows, without reading or changing
 * game state. The rules rest on claims being made in order: a list's claimed count is also the
 * index of its next milestone. rowState combines that count with attained, claimable repeats the
 * test at the moment of a press, and glows asks about the next milestone alone.
 */
#include "screens/reward/EventRules.h"

namespace event_rules {

namespace {

constexpr int kLastTask = 10023;
constexpr int kSignInDays = 10;

// The fields are the row count, the request's ctrl, the milestones and the gems. The row count is
// the bound for indexing the milestones, so it must change together with them.
const ListData kSignIn{10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 30, 60, 90, 120, 150, 180, 210, 240, 270}};
const ListData kTownHall{10, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}};
const ListData kAchievements{4, 3, {1, 3, 5, 10}, {100, 300, 500, 1000}};
// The gem list is empty here and must not be indexed; the award of row k is the card at
// honourCards()[k].
const ListData kHonour{13, 5, {20, 50, 80, 110, 180, 250, 320, 580, 800, 1100, 1500, 1700, 2100}, {}};
const ListData kHeroLevel{4, 6, {2, 5, 8, 10}, {500, 1500, 3000, 10000}};

bool inList(List list, int k) {
    return k >= 0 && k < listData(list).rows;
}

}  // namespace

const ListData& listData(List list) {
    switch (list) {
        case List::SignIn: return kSignIn;
        case List::TownHall: return kTownHall;
        case List::Achievements: return kAchievements;
        case List::Honour: return kHonour;
        case List::HeroLevel: return kHeroLevel;
    }
    return kSignIn;
}

const std::vector<int>& honourCards() {
    // Thirteen cards for the thirteen honour milestones, matched by position. Adding or moving a
    // milestone means doing the same here.
    static const std::vector<int> cards = {110032, 120032, 120022, 120012, 110022, 120043, 110013,
                                           110033, 120014, 120034, 110025, 120025, 110035};
    return cards;
}

int measured(List list, const Facts& facts) {
    switch (list) {
        case List::SignIn: return facts.lifeDay;
        case List::TownHall: return facts.townHallLevel;
        case List::Achievements: return facts.completeKinds;
        case List::Honour: return facts.trophies;
        case List::HeroLevel: return facts.heroLevel;
    }
    return 0;
}

int claimed(List list, const Facts& facts) {
    switch (list) {
        case List::SignIn: return facts.signIns;
        case List::TownHall: return facts.townHalls;
        case List::Achievements: return facts.achievements;
        case List::Honour: return facts.honours;
        case List::HeroLevel: return facts.heroLevels;
    }
    return 0;
}

bool attained(List list, int k, const Facts& facts) {
    // Checked before the lookup because callers pass claimed counts as k, and a finished list
    // gives an index one past its end.
    if (!inList(list, k)) {
        return false;
    }
    return measured(list, facts) >= listData(list).milestones[static_cast<std::size_t>(k)];
}

RowState rowState(List list, int k, const Facts& facts) {
    if (!attained(list, k, facts)) {
        return RowState::Bare;
    }
    // Town hall level 5 with two claims: rows 0 and 1 are Claimed, row 2 is Claim, rows 3 and 4
    // are attained but wait as Bare, and from row 5 on the milestone is not reached.
    const int c = claimed(list, facts);
    if (c == k) {
        return RowState::Claim;
    }
    return c > k ? RowState::Claimed : RowState::Bare;
}

int claimable(List list, int k, const Facts& facts) {
    return rowState(list, k, facts) == RowState::Claim ? k : -1;
}

bool growthAwardOpen(const Facts& facts) {
    // The chain counts as done once the current task's id has gone past kLastTask; being on that
    // task is not enough.
    return facts.currentTaskId > kLastTask && facts.growthAward == 0;
}

bool growthAwardDone(const Facts& facts) {
    return facts.currentTaskId > kLastTask && facts.growthAward != 0;
}

// For sign-in with 3 days claimed, the page offers row 3 at day count 3, but the tab lights at 4.
// For the other lists the claimed count goes in as the row: with all 10 town hall awards claimed,
// row 10 is outside the list and the tab stays dark.
bool glows(int tab, const Facts& facts) {
    switch (tab) {
        // Unlike its page, which offers the next day when it comes, the tab
        // lights only once a day more has passed.
        case 0: return facts.signIns >= 0 && facts.signIns < kSignInDays && facts.lifeDay > facts.signIns;
        case 2: return attained(List::TownHall, facts.townHalls, facts);
        case 3: return growthAwardOpen(facts);
        case 4: return attained(List::Achievements, facts.achievements, facts);
        case 5: return attained(List::Honour, facts.honours, facts);
        case 6: return attained(List::HeroLevel, facts.heroLevels, facts);
        default: return false;
    }
}

}  // namespace event_rules
