#pragma once

#include <map>

#include "engine/base/RefPtr.h"
#include "fort/unit/SoldierInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

class Person;
class PlayerScene;

// The unit type table "player.csv": one row per unit id, the one factory of
// unit objects, and the preloading of the sheets of the heroes in the coming
// battle or replay.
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
    // A new unit of the id on that side with its sheets loaded; null when the
    // table has no such id. The caller holds the only reference, calls its
    // init and lists it in the scene.
    engine::RefPtr<Person> newPerson(int unitId, PlayerScene* scene, int side) const;
    // The extra sheets of every hero on the deploy bar, or deployed in the
    // replay's battle log (each loaded once, counted after).
    void loadHeroRes() const;
    void loadHeroRes_Replay() const;

protected:
    // The first row of an id wins, also over rows of an earlier load. A
    // table without an "ID" column is refused.
    void onLoadEnd() override;

private:
    // The extra sheets of a hero unit id the table has.
    void loadHeroSheets(int unitId) const;

    std::map<int, SoldierInfo> m_units;
};

}  // namespace fort
