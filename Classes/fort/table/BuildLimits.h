#pragma once

#include <array>
#include <vector>

#include "fort/table/BuildSlots.h"

namespace fort {

class TownhallLevelInfo;

// The town-hall limits as the shop asks for them, by shop category. `counts`
// is the player state's building count: slot 0 the own completed town-hall
// level, slots 2 to 68 the own buildings of each kind.
namespace BuildLimits {

constexpr int kMaxTownhallLevel = 10;
constexpr int kShopTabs = 6;

// The count of the category's kind; -1 for a category below 200, 0 for any
// other category without a kind.
int currentCount(const BuildSlots& counts, int category);
// The category's limit at a town-hall level; 0 when the table has no row for
// the level, whatever the category; otherwise -1 for a category below 200
// and 0 for any other category without a kind.
int limitAt(const TownhallLevelInfo& table, int level, int category);
// The lowest town-hall level above the own one (up to 10) whose limit
// exceeds count; 0 when none does.
int nextTownLevel(const TownhallLevelInfo& table, const BuildSlots& counts, int category, int count);
// How many more buildings of a shop tab (1 to 6) may be built now: the sum
// of limit minus count over the tab's categories; 0 for any other tab.
int buildableInTab(const TownhallLevelInfo& table, const BuildSlots& counts,
                   const std::array<std::vector<int>, kShopTabs>& tabs, int tab);
// One more wall piece is allowed at the own completed level.
bool wallAllowed(const TownhallLevelInfo& table, const BuildSlots& counts);
// One more building of the kind is allowed at the own completed level. A kind
// without a slot has no limit here (the town hall's own limit of one is the
// player state's).
bool allowsAnother(const TownhallLevelInfo& table, const BuildSlots& counts, int kind);

// The six shop tabs: entry n of tab t (from 1) is category t x 100 + n and
// holds the level-1 id of its kind; tab 1 holds its six resource top-ups as
// 0, tab 6 its three shields as -1.
std::array<std::vector<int>, kShopTabs> shopTabs();

}  // namespace BuildLimits

}  // namespace fort
