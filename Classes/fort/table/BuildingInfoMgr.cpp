/*
 * Fills a map from building id to description on first use and answers lookups with pointers into
 * it.
 */
#include "fort/table/BuildingInfoMgr.h"

#include "fort/table/ScopedTable.h"

namespace fort {

BuildingInfoMgr& BuildingInfoMgr::getSingleton() {
    if (BuildingInfoMgr* const replaced = ScopedTable<BuildingInfoMgr>::current()) {
        return *replaced;
    }
    static BuildingInfoMgr table;
    // The static initialiser runs the load once; a replacement table returns before reaching it.
    static const bool loaded = (table.load(kFileName), true);
    (void)loaded;
    return table;
}

const std::string* BuildingInfoMgr::getBuildingInfo(int id) const {
    const auto found = m_infos.find(id);
    return found == m_infos.end() ? nullptr : &found->second;
}

void BuildingInfoMgr::onLoadEnd() {
    checkColumns({"buildingid", "info"});
    for (int row = 1; row < getHeight(); ++row) {
        int id = 0;
        if (!readKeyNumber("buildingid", row, &id, "building id")) {
            continue;
        }
        // An id already present keeps its text, so pointers handed out earlier still show the same
        // description after a reload.
        m_infos.emplace(id, readText("info", row));
    }
}

}  // namespace fort
