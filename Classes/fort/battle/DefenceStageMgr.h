#pragma once

#include <array>
#include <map>

#include "lumen/table/CheckedTable.h"

namespace fort {

// One defence stage: the soldiers and heroes that attack the own base.
struct DefenceStageInfo {
    static constexpr int kSoldierSlots = 6;
    static constexpr int kHeroSlots = 7;

    int id = 0;
    std::array<int, kSoldierSlots> soldierIds{};   // "sid%d"; below 1 an empty slot
    std::array<int, kSoldierSlots> soldierNums{};  // "snums%d"
    std::array<int, kHeroSlots> heroIds{};         // "hid%d": hero unit ids; below 1 empty
    std::array<int, kHeroSlots> heroLevels{};      // "hlevel%d": hero skill levels
    int stars = 0;                                 // earned, from "userstage"
};

// The defence stages "defencestage.csv". A defence stage plays under the id
// 1000 + its row id; the running row is a copy of the stage being played,
// whose waves are spent once its soldier numbers are 0.
class DefenceStageMgr : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "defencestage.csv";
    static constexpr int kStageIdBase = 1000;

    // Loads the file on first use; a test's ScopedTable answers first.
    static DefenceStageMgr& getSingleton();

    DefenceStageMgr() : CheckedTable(kFileName) {}

    const DefenceStageInfo* getNode(int id) const;
    DefenceStageInfo* getNode(int id);
    const std::map<int, DefenceStageInfo>& stages() const { return m_stages; }

    // The running row becomes the row stageId - 1000; unchanged without one.
    void startStage(int stageId);
    // No soldier number of the running row is above 0.
    bool isEnd() const;
    // A wave came: the running row's soldier numbers become 0.
    void onDropSoldierEnd();
    const DefenceStageInfo& runningStage() const { return m_running; }

protected:
    // The first row of an id wins.
    void onLoadEnd() override;

private:
    std::map<int, DefenceStageInfo> m_stages;
    DefenceStageInfo m_running;
};

}  // namespace fort
