#pragma once

#include <map>

#include "fort/unit/SoldierInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

// The unit type table "player.csv". So far its rows and their look-ups; the
// unit factory and the hero sheet preloading come with the unit object.
class PersonMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "player.csv";

    // Built and loaded on first use; destroyed at exit. A table in a
    // ScopedTable answers in its place.
    static PersonMgr& getSingleton();

    // An empty table (tests fill it with reloadFromMem).
    PersonMgr() : CheckedTable(kFileName) {}

    // The row of the unit id, or null. Rows stay in place for the table's life.
    const SoldierInfo* getSoldierInfo(int unitId) const;
    // "Hitpoints" of the unit id, 0 when the table has none.
    int getFullHP(int unitId) const;

protected:
    // The first row of an id wins, also over rows of an earlier load. A
    // table without an "ID" column is refused.
    void onLoadEnd() override;

private:
    std::map<int, SoldierInfo> m_units;
};

}  // namespace fort
