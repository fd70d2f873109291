/*
 * Stores the achievement rows by ID and finds a kind's current step by computing that ID from the
 * kind and its star count, without searching. The star count therefore has to match the step
 * numbering of the table.
 */
#include "fort/task/AchievementInfo.h"

#include "fort/table/BuildingIds.h"
namespace fort {

AchievementInfo& AchievementInfo::getSingleton() {
    static AchievementInfo* const steps = [] {
        static AchievementInfo table;
        table.load(kFileName);
        return &table;
    }();
    return *steps;
}

AchievementInfo::~AchievementInfo() {
    release();
}

const AchievementNode* AchievementInfo::getNode(int id) const {
    const auto found = m_nodes.find(id);
    return found == m_nodes.end() ? nullptr : &found->second;
}

const AchievementNode* AchievementInfo::getCurrentNode(int kind, int stars) const {
    if (kind < 0 || kind >= kKinds || stars < 0 || stars >= kMaxSteps) {
        return nullptr;
    }
    // Kind 2 with 3 stars gives ID 303. Keeping stars below 100 stops the sum from running into
    // the next kind's IDs.
    return getNode((kind + 1) * 100 + stars);
}

int AchievementInfo::kindOfBuilding(int buildingId) {
    switch (building_id::kindOf(buildingId)) {
        case building_id::kGoldStorage:
            return 0;
        case building_id::kTownHall:
            return 2;
        case building_id::kBarracks:
            return 4;
        case building_id::kClanCastle:
            return 8;
        default:
            return -1;
    }
}

void AchievementInfo::release() {
    // Pointers handed out by getNode and getCurrentNode dangle after this.
    m_nodes.clear();
    CheckedTable::release();
}

void AchievementInfo::onLoadEnd() {
    checkColumns({"ID", "LEVEL", "NAME", "INFO", "EXP", "GEM", "VAL"});
    for (int row = 1; row < getHeight(); ++row) {
        // Tested before any other cell is read, so a row without a usable ID never becomes a node.
        if (!readKey("ID", row)) {
            continue;
        }
        AchievementNode node;
        node.ID = readInt("ID", row);
        node.LEVEL = readInt("LEVEL", row);
        node.NAME = readText("NAME", row);
        node.INFO = readText("INFO", row);
        node.EXP = readInt("EXP", row);
        node.GEM = readInt("GEM", row);
        node.VAL = readInt("VAL", row);
        m_nodes.emplace(node.ID, node);
    }
}

}  // namespace fort
