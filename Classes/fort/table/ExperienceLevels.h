#pragma once

#include <map>

#include "lumen/table/CheckedTable.h"

namespace fort {

// The player-level table "experience_levels.csv": per level, the experience
// needed to leave it.
class ExperienceLevels : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "experience_levels.csv";

    // Loads the file on first use; a test's ScopedTable answers first.
    static ExperienceLevels& getSingleton();

    ExperienceLevels() : CheckedTable(kFileName) {}

    // The "ExpPoints" of the level, or 0 when the table has no row for it.
    int getCurExp(int level) const;

    // One step of the level rule: when the experience reaches what the level
    // needs, the level goes up by one and the need is taken off the
    // experience. A level without a positive need is never left, so a table
    // of zeros cannot make the rule run on. False when nothing changed.
    bool levelUpOnce(int* level, int* exp) const;

protected:
    // Adds the rows of levels not yet present.
    void onLoadEnd() override;

private:
    std::map<int, int> m_points;
};

}  // namespace fort
