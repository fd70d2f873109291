/*
 * Free functions without state of their own: they read the row passed in, or rows looked up in the
 * game's table singletons, and hand back a text key, a list, a row number or a finished time text.
 * They change nothing in those tables, so their order of calls is free.
 */
#include "screens/base/UpgradeRules.h"

#include "fort/table/BuildSlots.h"
#include "fort/table/BuildingInfo.h"
#include "fort/table/MoneyCode.h"
#include "fort/table/TownhallLevelInfo.h"
#include "fort/unit/PersonMgr.h"
#include "lumen/text/ViewStringMgr.h"

namespace upgrade_rules {

namespace {

struct UnlockColumn {
    int slot;
    const char* icon;
};
// Storages, producers, barracks, cannon, archer tower, wall: slots of the
// town-hall row.
constexpr UnlockColumn kUnlockColumns[] = {
    {3, "ui_b_204"}, {4, "ui_b_206"}, {5, "ui_b_203"}, {6, "ui_b_205"},
    {7, "ui_b_201"}, {8, "ui_b_101"}, {10, "ui_b_102"}, {9, "ui_b_103"},
};
constexpr int kSoldierRows = 10;

}  // namespace

// Capacities are compared, not the money held, and a price equal to the capacity passes. With hall
// 3 against a needed 4, and a gold price of 8000 over a capacity of 5000, the gold key replaces
// the hall key.
const char* refusalOf(int townhallLevel, int goldCapacity, int grainCapacity, const fort::BuildingInfo& next) {
    const char* refusal = nullptr;
    if (townhallLevel < next.townHallLevel) {
        refusal = "uplevel_error_hall";
    }
    if (next.buildResource == fort::MoneyCode::Gold && goldCapacity < next.buildCost) {
        refusal = "uplevel_error_gold";
    }
    if (next.buildResource == fort::MoneyCode::Oil && grainCapacity < next.buildCost) {
        refusal = "uplevel_error_oil";
    }
    return refusal;
}

std::vector<Unlock> townhallUnlocks(int level, int nextLevel) {
    const fort::TownhallLevelInfo& table = fort::TownhallLevelInfo::getSingleton();
    const fort::BuildSlots* const now = table.getInfo(level);
    const fort::BuildSlots* const next = table.getInfo(nextLevel);
    std::vector<Unlock> unlocks;
    if (!now || !next) {
        return unlocks;
    }
    for (const UnlockColumn& column : kUnlockColumns) {
        // A slot going from 2 to 4 gives a growth of 2; equal or falling counts are left out.
        const int growth = (*next)[column.slot] - (*now)[column.slot];
        if (growth > 0) {
            unlocks.push_back({column.icon, growth});
        }
    }
    return unlocks;
}

int unlockedSoldierRow(int barrackLevel) {
    const fort::PersonMgr& units = fort::PersonMgr::getSingleton();
    for (int row = 0; row < kSoldierRows; ++row) {
        const fort::SoldierInfo* const unit = units.getSoldierInfo(10101 + 100 * row);
        // Equality, not "at least": a level 5 barracks does not report a kind that needs level 4.
        if (unit && unit->BarrackLevel == barrackLevel) {
            return row;
        }
    }
    return -1;
}

std::string upgradeTime(const fort::BuildingInfo& next) {
    const lumen::ViewStringMgr& texts = lumen::ViewStringMgr::getSingleton();
    std::string time;
    if (next.buildTimeD > 0) {
        time += texts.format("d", next.buildTimeD);
    }
    if (next.buildTimeH > 0) {
        time += texts.format("h", next.buildTimeH);
    }
    if (next.buildTimeM > 0) {
        time += texts.format("m", next.buildTimeM);
    }
    return time.empty() ? texts.getValue("none") : time;
}

}  // namespace upgrade_rules
