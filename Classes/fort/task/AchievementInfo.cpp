#include "fort/task/AchievementInfo.h"

namespace fort {

AchievementInfo& AchievementInfo::getSingleton() {
    static AchievementInfo* const steps = [] {
        static AchievementInfo table;
        table.load("achievement.csv");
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
    return getNode((kind + 1) * 100 + stars);
}

int AchievementInfo::kindOfBuilding(int buildingId) {
    switch (buildingId / 100) {
        case 206:
            return 0;
        case 201:
            return 2;
        case 302:
            return 4;
        case 305:
            return 8;
        default:
            return -1;
    }
}

void AchievementInfo::release() {
    m_nodes.clear();
    BaseCSV::release();
}

void AchievementInfo::onLoadEnd() {
    for (int row = 1; row < getHeight(); ++row) {
        AchievementNode node;
        node.ID = getInt("ID", row);
        node.LEVEL = getInt("LEVEL", row);
        node.NAME = getString("NAME", row);
        node.INFO = getString("INFO", row);
        node.EXP = getInt("EXP", row);
        node.GEM = getInt("GEM", row);
        node.VAL = getInt("VAL", row);
        m_nodes.emplace(node.ID, node);
    }
}

}  // namespace fort
