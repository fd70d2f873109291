#pragma once

#include <map>

#include "fort/table/BuildSlots.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

// The town-hall table "townhall.csv": per town-hall level, how many
// buildings of each kind the player may own, in the slot numbering of
// BuildSlots (slot 0 the level, slot 1 the attack cost).
class TownhallLevelInfo : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "townhall.csv";

    // Loads the file on first use; a test's ScopedTable answers first.
    static TownhallLevelInfo& getSingleton();

    TownhallLevelInfo() : CheckedTable(kFileName) {}

    // The row of the level, or null.
    const BuildSlots* getInfo(int level) const;

protected:
    // Adds the rows of levels not yet present; a known level keeps its first row.
    void onLoadEnd() override;

private:
    std::map<int, BuildSlots> m_levels;
};

}  // namespace fort
