/*
 * Turns each table row into one BuildSlots array keyed by town-hall level, which getInfo then
 * looks up. Every array is filled from two sources: the row's own cells and, for the slots from
 * kFirstFixed on, fixedLimit.
 */
#include "fort/table/TownhallLevelInfo.h"

#include <set>

#include "fort/table/ScopedTable.h"

namespace fort {

TownhallLevelInfo& TownhallLevelInfo::getSingleton() {
    // Asked on every call and before the static below, so no file is read while a replacement
    // table is in place.
    if (TownhallLevelInfo* const replaced = ScopedTable<TownhallLevelInfo>::current()) {
        return *replaced;
    }
    static TownhallLevelInfo table;
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

const BuildSlots* TownhallLevelInfo::getInfo(int level) const {
    const auto found = m_levels.find(level);
    return found == m_levels.end() ? nullptr : &found->second;
}

void TownhallLevelInfo::onLoadEnd() {
    const auto& columns = townhallLimitColumns();
    checkColumns({"Name", "AttackCost"});
    checkColumns(columns);
    // Covers this load only, so a level known from an earlier load is not logged as a repeat;
    // emplace below just leaves it alone.
    std::set<int> levelsOfThisText;
    for (int row = 1; row < getHeight(); ++row) {
        BuildSlots slots{};
        if (!readKeyNumber("Name", row, &slots[BuildSlot::kTownhallLevel], "town-hall level")) {
            continue;
        }
        if (!levelsOfThisText.insert(slots[BuildSlot::kTownhallLevel]).second) {
            logRow(row, "repeats a town-hall level; the first row stays");
            continue;
        }
        slots[BuildSlot::kAttackCost] = readInt("AttackCost", row);
        for (int i = 0; i < BuildSlot::kColumnCount; ++i) {
            slots[BuildSlot::kFirstColumn + i] = readInt(columns[i], row);
        }
        for (int slot = BuildSlot::kFirstFixed; slot < BuildSlot::kCount; ++slot) {
            slots[slot] = fixedLimit(slot);
        }
        m_levels.emplace(slots[BuildSlot::kTownhallLevel], slots);
    }
}

}  // namespace fort
