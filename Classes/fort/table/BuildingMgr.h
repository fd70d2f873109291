#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "fort/building/Building.h"
#include "fort/table/BuildingInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

class BuildingScene;

// The building table "build.csv" (one row per kind and level) and the one
// factory that turns a building id into a map object of the right class.
class BuildingMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "build.csv";
    // The deepest footprint the 84-cell grid can hold, in table tiles.
    static constexpr int kMaxTableWidth = 42;

    // Loads "build.csv" on first use; a test's ScopedTable answers first.
    static BuildingMgr& getSingleton();

    // An empty table; reloadFromMem or load fills it.
    BuildingMgr() : CheckedTable(kFileName) {}

    // The row of the id, or null. Rows are never removed, so the pointer
    // stays valid for the table's life.
    const BuildingInfo* getBuildingInfo(int id) const;

    // A new object of the class the row's "BuildingType" names, with its
    // images loaded; null for an id without a row. The handle holds the only
    // reference: the scene keeps it (or another handle) while it shows the building.
    engine::RefPtr<Building> newBuilding(int id, BuildingScene* scene) const;

    // Loads the sprite sheets that the id's row names ("res001" to "res003",
    // empty ones skipped) through the installed sheet loader.
    void loadBuilddingRes(int id) const;
    // The same for a row.
    static void loadSheets(const BuildingInfo& info);

    // How sheets are loaded: the map scene installs its reference-counted
    // loader. Returns the previous one; without one, nothing is loaded.
    using SheetLoader = std::function<void(const std::string& sheet)>;
    static SheetLoader setSheetLoader(SheetLoader loader);

    std::size_t size() const { return m_infos.size(); }

protected:
    // Adds the rows of ids not yet present; a known id keeps its first row.
    void onLoadEnd() override;

private:
    bool readRow(int row, BuildingInfo* info) const;
    void readMoney(int row, BuildingInfo* info) const;
    void readWeapon(int row, BuildingInfo* info) const;
    void readLooks(int row, BuildingInfo* info) const;

    std::map<int, BuildingInfo> m_infos;
};

}  // namespace fort
