#pragma once

#include <map>

#include "fort/task/AchievementNode.h"
#include "lumen/table/CheckedTable.h"

namespace fort {

// The achievement steps of "achievement.csv" by ID, and the rules that tie
// them to the seventeen kinds' counters and star counts.
class AchievementInfo : public lumen::CheckedTable {
public:
    static constexpr const char* kFileName = "achievement.csv";
    static constexpr int kKinds = 17;
    // Steps of one kind live within its hundred of IDs.
    static constexpr int kMaxSteps = 100;

    // Built on first use, which reads "achievement.csv".
    static AchievementInfo& getSingleton();

    // An empty table that has read no file.
    AchievementInfo() : CheckedTable(kFileName) {}
    ~AchievementInfo() override;

    // The step with that ID, or null.
    const AchievementNode* getNode(int id) const;
    // The current step of a kind with that star count, or null: for a kind
    // outside 0 to 16, a star count outside 0 to 99, or no such row (the
    // kind is complete).
    const AchievementNode* getCurrentNode(int kind, int stars) const;

    // The kind whose counter a finished building raises (gold storage 206,
    // town hall 201, barracks 302, clan castle 305), or -1.
    static int kindOfBuilding(int buildingId);

    // Forgets the steps, then releases the table.
    void release();

    std::map<int, AchievementNode> m_nodes;

protected:
    // A row whose ID is already present is dropped, and so is a row without
    // one.
    void onLoadEnd() override;
};

}  // namespace fort
