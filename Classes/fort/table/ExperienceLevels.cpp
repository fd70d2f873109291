/*
 * Holds the experience that each player level needs and applies the level-up rule one step at a
 * time. To spend a large gain, a caller can repeat levelUpOnce until it returns false; this ends
 * because each step takes a positive need off the experience.
 */
#include "fort/table/ExperienceLevels.h"

#include <climits>
#include <set>

#include "fort/table/ScopedTable.h"

namespace fort {

ExperienceLevels& ExperienceLevels::getSingleton() {
    if (ExperienceLevels* const replaced = ScopedTable<ExperienceLevels>::current()) {
        return *replaced;
    }
    static ExperienceLevels table;
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

int ExperienceLevels::getCurExp(int level) const {
    const auto found = m_points.find(level);
    return found == m_points.end() ? 0 : found->second;
}

bool ExperienceLevels::levelUpOnce(int* level, int* exp) const {
    const int need = getCurExp(*level);
    // If level 3 needs 50, a player at level 3 with 120 moves to level 4 with 70 left. The INT_MAX
    // test keeps the increment from overflowing.
    if (need <= 0 || *exp < need || *level == INT_MAX) {
        return false;
    }
    *exp -= need;
    *level += 1;
    return true;
}

void ExperienceLevels::onLoadEnd() {
    checkColumns({"Name", "ExpPoints"});
    std::set<int> levelsOfThisText;
    for (int row = 1; row < getHeight(); ++row) {
        int level = 0;
        if (!readKeyNumber("Name", row, &level, "player level")) {
            continue;
        }
        if (!levelsOfThisText.insert(level).second) {
            logRow(row, "repeats a player level; the first row stays");
            continue;
        }
        const int points = readInt("ExpPoints", row);
        if (points <= 0) {
            // The row is still stored.
            logRow(row, "needs no experience; the level cannot be left");
        }
        m_points.emplace(level, points);
    }
}

}  // namespace fort
