#pragma once

#include <map>
#include <string>

#include "fort/battle/MapUIInfo.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

// The campaign map "map.csv": one row per stage, with the stars the player
// has earned, the stamina that playing stages costs, and the stage layouts
// "stage%03d.json". Stage ids below 1000 are campaign stages; the defence
// stages are kept here too under 1000 + their row id when the table has them.
class MapMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "map.csv";

    // Loads the file on first use; a test's ScopedTable answers first.
    static MapMgr& getSingleton();

    MapMgr() : CheckedTable(kFileName) {}
    ~MapMgr() override;

    const MapUIInfo* getNode(int id) const;
    MapUIInfo* getNode(int id);
    const std::map<int, MapUIInfo>& stages() const { return m_stages; }

    // The layout of a stage ("stage007.json" for 7) as it stands in its
    // file; empty when there is none.
    static std::string loadStage(int id);
    // The file name of a stage's layout.
    static std::string stageFileName(int id);

    // Empties the stages and the table's cells.
    void release();
    void init() {}

    // ----- stamina, as the server last said ("userstage", "stagelifeinfo")
    int life = 0;
    int maxlife = 0;
    int lasttime = 0;          // seconds to the next stamina point
    int lifeReceivedAt = 0;    // local seconds at the last "stagelifeinfo"
    int stagesReceivedAt = 0;  // local seconds at the last "userstage" or "stagelifeinfo"

protected:
    // The first row of an id wins.
    void onLoadEnd() override;

private:
    std::map<int, MapUIInfo> m_stages;
};

}  // namespace fort
