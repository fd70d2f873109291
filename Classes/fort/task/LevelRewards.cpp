/*
 * Keeps offered and paid levels in two ordered sets that never share a level: offer refuses a paid
 * one, while pay and setPaid erase the offers they cover.
 */
#include "fort/task/LevelRewards.h"

namespace fort {

bool LevelRewards::offer(int level) {
    if (level < 1 || level > kLastLevel || isPaid(level)) {
        return false;
    }
    m_offered.insert(level);
    return true;
}

int LevelRewards::nextOffered() const {
    return m_offered.empty() ? 0 : *m_offered.begin();
}

bool LevelRewards::pay(int level) {
    m_offered.erase(level);
    return m_paid.insert(level).second;
}

void LevelRewards::setPaid(const std::set<int>& levels) {
    m_paid = levels;
    for (const int level : levels) {
        m_offered.erase(level);
    }
}

}  // namespace fort
