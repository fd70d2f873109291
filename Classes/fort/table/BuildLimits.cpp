/*
 * Compares building counts with the limits in the town-hall table. Counts and table rows share one
 * slot layout, so a category or kind is turned into a slot once and indexes both. The own
 * town-hall level is itself read from a slot of the counts.
 */
#include "fort/table/BuildLimits.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "fort/table/TownhallLevelInfo.h"

namespace fort {

namespace BuildLimits {

namespace {

constexpr int kFirstBuildingCategory = 200;

// The answer for a category that names no kind: -1 below 200, else 0.
int noKind(int category) {
    return category < kFirstBuildingCategory ? -1 : 0;
}

}  // namespace

int currentCount(const BuildSlots& counts, int category) {
    const int slot = slotOfCategory(category);
    return slot < 0 ? noKind(category) : counts[static_cast<std::size_t>(slot)];
}

int limitAt(const TownhallLevelInfo& table, int level, int category) {
    // The row is looked up first, so a level without one gives 0 even for a category that would
    // otherwise give -1.
    const BuildSlots* const row = table.getInfo(level);
    if (!row) {
        return 0;
    }
    const int slot = slotOfCategory(category);
    return slot < 0 ? noKind(category) : (*row)[static_cast<std::size_t>(slot)];
}

// Finds the lowest level above the own one whose limit exceeds count. With count 2, own level 3
// and limits of 2 at level 4 and 3 at level 5, the result is 5. A result of 0 means that no higher
// level allows more.
int nextTownLevel(const TownhallLevelInfo& table, const BuildSlots& counts, int category, int count) {
    if (count >= limitAt(table, kMaxTownhallLevel, category)) {
        return 0;
    }
    const int ownLevel = counts[BuildSlot::kTownhallLevel];
    // The clamp keeps a level outside the table from starting the search below 1 or far past the
    // end.
    for (int level = std::clamp(ownLevel, 0, kMaxTownhallLevel) + 1; level <= kMaxTownhallLevel; ++level) {
        if (count < limitAt(table, level, category)) {
            return level;
        }
    }
    return 0;
}

int buildableInTab(const TownhallLevelInfo& table, const BuildSlots& counts,
                   const std::array<std::vector<int>, kShopTabs>& tabs, int tab) {
    if (tab < 1 || tab > kShopTabs) {
        return 0;
    }
    const int ownLevel = counts[BuildSlot::kTownhallLevel];
    const int entries = static_cast<int>(tabs[static_cast<std::size_t>(tab - 1)].size());
    std::int64_t sum = 0;
    for (int n = 1; n <= entries; ++n) {
        // The entries' values are not read, just their number: tab 3 with five entries covers
        // categories 301 to 305.
        const int category = tab * 100 + n;
        sum += static_cast<std::int64_t>(limitAt(table, ownLevel, category)) - currentCount(counts, category);
    }
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

bool wallAllowed(const TownhallLevelInfo& table, const BuildSlots& counts) {
    const BuildSlots* const row = table.getInfo(counts[BuildSlot::kTownhallLevel]);
    return row && counts[BuildSlot::kWall] < (*row)[BuildSlot::kWall];
}

bool allowsAnother(const TownhallLevelInfo& table, const BuildSlots& counts, int kind) {
    const int slot = slotOfKind(kind);
    // A kind without a slot has no limit. This comes before the row lookup, so such a kind is
    // allowed even when the level has no row.
    if (slot < 0) {
        return true;
    }
    const BuildSlots* const row = table.getInfo(counts[BuildSlot::kTownhallLevel]);
    return row && counts[static_cast<std::size_t>(slot)] < (*row)[static_cast<std::size_t>(slot)];
}

// The array counts from 0 while buildableInTab takes tabs from 1. A list's length decides how many
// categories are summed there, so adding or removing an entry changes that result.
std::array<std::vector<int>, kShopTabs> shopTabs() {
    std::array<std::vector<int>, kShopTabs> tabs;
    tabs[0].assign(6, 0);  // the six resource top-ups
    tabs[1] = {30101, 30201, 30301, 30701};
    tabs[2] = {20301, 20401, 20501, 20601, 20201};
    tabs[3] = {10101, 10201, 10301, 10401, 10601, 10801, 50101, 50201, 50301, 50401};
    for (int n = 0; n < BuildSlot::kDecorationCount; ++n) {
        // Steps of 100 move to the next kind at level 1: 60801, 60901, 61001 and so on.
        tabs[4].push_back(60801 + 100 * n);
    }
    tabs[5].assign(3, -1);
    return tabs;
}

}  // namespace BuildLimits

}  // namespace fort
