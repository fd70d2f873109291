#pragma once

#include <map>
#include <string>

#include "lumen/table/CheckedTable.h"

namespace fort {

// The building descriptions "building_info.csv": building id to text.
class BuildingInfoMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "building_info.csv";

    // Loads the file on first use; a test's ScopedTable answers first.
    static BuildingInfoMgr& getSingleton();

    BuildingInfoMgr() : CheckedTable(kFileName) {}

    // The description of the id, or null.
    const std::string* getBuildingInfo(int id) const;

protected:
    // Adds the rows of ids not yet present.
    void onLoadEnd() override;

private:
    std::map<int, std::string> m_infos;
};

}  // namespace fort
