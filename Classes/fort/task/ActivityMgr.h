#pragma once

#include <map>
#include <string>
#include <vector>

#include "fort/task/ActivityInfo.h"
#include "fort/task/LevelRewards.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

// The activity lines of "activity.csv": the level-up rewards (type0 0,
// type1 1) and the board lines (type0 1, type1 1, 2, ...), each a run of
// stages in ascending id; the current stage of every line; and the condition
// keys evaluated against the game. Main thread only.
class ActivityMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "activity.csv";
    // Rows with a group or line number beyond these are refused, which bounds
    // the stage grid.
    static constexpr int kMaxType0 = 16;
    static constexpr int kMaxType1 = 100;

    // Built on first use, which reads "activity.csv".
    static ActivityMgr& getSingleton();

    // An empty table that has read no file.
    ActivityMgr() : CheckedTable(kFileName) {}
    ~ActivityMgr() override;

    // Counts the stages of each board line, up to the first line without any.
    void init();
    // Appends a copy of every stage of the line (type0, type1) to `out`, in
    // ascending id; stage n is element n - 1 of what was appended.
    void getActivityInfo(int type0, int type1, std::vector<ActivityInfo>& out) const;
    // The row with that id, or null.
    const ActivityInfo* getNode(int id) const;
    // The value a condition key reads; 0 for an unknown key.
    int getTypeVal(const std::string& key) const;
    // How many board lines have a current stage whose two conditions hold.
    int getAwardNums() const;

    // The current stage number (from 1) of a line of groups 1 and up; 0
    // outside the grid.
    int getStage(int type0, int type1) const;
    // Sets it; refused (logged) outside the grid or below 1.
    bool setStage(int type0, int type1, int stage);
    // A claim moves the line to its next stage; false outside the grid.
    bool advanceStage(int type0, int type1);

    // Forgets the rows, then releases the table.
    void release();

    std::map<int, ActivityInfo> m_rows;
    int m_maxType0 = 0;
    int m_maxType1 = 0;
    // m_maxType0 rows of m_maxType1 entries: [type0 - 1][type1 - 1].
    std::vector<std::vector<int>> m_stages;
    // The number of stages of board line type1, at type1 - 1.
    std::vector<int> m_stageCounts;
    // The level-up line (group 0, line 1) has no grid entry: its stage is
    // the level, and this records which levels were paid.
    LevelRewards m_levelRewards;

protected:
    // Known ids keep their rows and rows without an id are skipped; the grid
    // grows to the highest group and line, keeping the entries it has.
    void onLoadEnd() override;

private:
    bool inGrid(int type0, int type1) const;
    // Inside the grid only.
    int& entry(int type0, int type1);
    std::vector<ActivityInfo> lineOf(int type0, int type1) const;
    bool stageMet(const ActivityInfo& stage) const;
};

}  // namespace fort
